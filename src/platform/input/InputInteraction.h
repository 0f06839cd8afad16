#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace hexmoor::platform {

struct NamedParameters;

// A pattern of input that drives an action's phases in place of the default behaviour of its type.
// Each binding holds its own instances. The context turns requests into phase changes and callbacks.
class InputInteraction {
public:
    class Context {
    public:
        virtual ~Context() = default;
        // How far the bound control is actuated (after processors).
        virtual float actuation() const = 0;
        virtual bool isStarted() const = 0;  // the action is in progress through this interaction
        virtual void Started() = 0;
        virtual void Performed() = 0;                 // performed, then back to waiting
        virtual void PerformedAndStayPerformed() = 0;  // performed, stays in progress
        virtual void Canceled() = 0;
    };

    virtual ~InputInteraction() = default;
    virtual const char* name() const = 0;
    virtual void Process(Context& context) = 0;
    virtual void Reset() = 0;

    // Builds an interaction from its definition ("Press(behavior=1)"); null with `error` set when unknown.
    static std::unique_ptr<InputInteraction> Create(const NamedParameters& definition, std::string& error);
};

}  // namespace hexmoor::platform

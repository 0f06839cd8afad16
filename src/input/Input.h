/*
 * Gives typed access to the game's input actions through one owning object. Input holds the asset
 * and raw pointers to the map and its actions; Touch() hands out a small view that reads those
 * pointers through a back pointer, so it sees them become null after Dispose. Through the view a
 * handler object can be attached to the actions in one call, and the tokens kept in Input undo
 * that.
 */
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputControlScheme.h"

namespace hexmoor::input {

// The game's action set: the definition "Input" (InputDefinition) with its one map "Touch" (the
// primary touch or the left mouse button, its positions, and the two fingers of a pinch).
class Input {
public:
    // One handler per action of "Touch"; nothing in the game registers one, the input manager
    // attaches its callbacks to single actions.
    class ITouchActions {
    public:
        using Context = platform::InputAction::CallbackContext;
        virtual ~ITouchActions() = default;
        // Each method is called for all three phases of its action, started, performed and
        // canceled, so an implementation that cares has to tell them apart by the context.
        virtual void OnTouchInput(const Context& context) = 0;
        virtual void OnTouchPress(const Context& context) = 0;
        virtual void OnTouchPosition(const Context& context) = 0;
        virtual void OnPrimoryContact(const Context& context) = 0;
        virtual void OnPrimoryPosition(const Context& context) = 0;
        virtual void OnPrimaryFingerPosition(const Context& context) = 0;
        virtual void OnSecondaryFingerPosition(const Context& context) = 0;
        virtual void OnSecondaryTouchContact(const Context& context) = 0;
        virtual void OnPrimoryTouchContact(const Context& context) = 0;
    };

    // A light view of the map "Touch".
    class TouchActions {
    public:
        explicit TouchActions(Input* wrapper) : wrapper_(wrapper) {}
        // Null when the definition lacks the action and after Dispose; the same holds for the
        // accessors below.
        platform::InputAction* TouchInput() const { return wrapper_->m_Touch_TouchInput; }
        platform::InputAction* TouchPress() const { return wrapper_->m_Touch_TouchPress; }
        platform::InputAction* TouchPosition() const { return wrapper_->m_Touch_TouchPosition; }
        platform::InputAction* PrimoryContact() const { return wrapper_->m_Touch_PrimoryContact; }
        platform::InputAction* PrimoryPosition() const { return wrapper_->m_Touch_PrimoryPosition; }
        platform::InputAction* PrimaryFingerPosition() const { return wrapper_->m_Touch_PrimaryFingerPosition; }
        platform::InputAction* SecondaryFingerPosition() const { return wrapper_->m_Touch_SecondaryFingerPosition; }
        platform::InputAction* SecondaryTouchContact() const { return wrapper_->m_Touch_SecondaryTouchContact; }
        platform::InputAction* PrimoryTouchContact() const { return wrapper_->m_Touch_PrimoryTouchContact; }
        platform::InputActionMap* Get() const { return wrapper_->m_Touch; }
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        // Replaces the previously registered handler (none detaches it).
        void SetCallbacks(ITouchActions* instance) const;

    private:
        // Not owned: the view must not be used after the Input it came from is gone.
        Input* wrapper_;
    };

    Input();
    ~Input();
    // Copying is off, which also rules out moves, so the address held by a TouchActions stays
    // valid for the life of the object.
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The asset stays owned by this object; the result is null if loading failed and after
    // Dispose.
    platform::InputActionAsset* asset() const { return asset_.get(); }
    TouchActions Touch() { return TouchActions(this); }

    void Enable();
    void Disable();
    bool Contains(const platform::InputAction* action) const;
    platform::InputAction* FindAction(std::string_view nameOrId) const;
    int FindBinding(const platform::InputBinding& mask, platform::InputAction** action = nullptr) const;
    std::vector<platform::InputAction*> actions() const;
    std::vector<platform::InputBinding> bindings() const;
    const std::string& bindingMask() const;
    void SetBindingMask(std::string group);
    // An empty optional is also the answer when there is no asset.
    const std::optional<std::vector<platform::InputDevice*>>& devices() const;
    void SetDevices(std::optional<std::vector<platform::InputDevice*>> devices);
    const std::vector<platform::InputControlScheme>& controlSchemes() const;
    // Destroys the asset; the actions are gone afterwards.
    void Dispose();

    // Raw pointers into asset_, set by the constructor and cleared by Dispose; a copy taken
    // elsewhere is not cleared and must not be used after that.
    platform::InputActionMap* m_Touch = nullptr;
    platform::InputAction* m_Touch_TouchInput = nullptr;
    platform::InputAction* m_Touch_TouchPress = nullptr;
    platform::InputAction* m_Touch_TouchPosition = nullptr;
    platform::InputAction* m_Touch_PrimoryContact = nullptr;
    platform::InputAction* m_Touch_PrimoryPosition = nullptr;
    platform::InputAction* m_Touch_PrimaryFingerPosition = nullptr;
    platform::InputAction* m_Touch_SecondaryFingerPosition = nullptr;
    platform::InputAction* m_Touch_SecondaryTouchContact = nullptr;
    platform::InputAction* m_Touch_PrimoryTouchContact = nullptr;

private:
    void DetachCallbacks();
    void AttachCallbacks(ITouchActions* instance);

    std::unique_ptr<platform::InputActionAsset> asset_;
    ITouchActions* m_TouchActionsCallbackInterface = nullptr;
    // One entry per subscribed action, with its tokens for started, performed and canceled in that
    // order. Filled by AttachCallbacks and emptied by DetachCallbacks, which must run while the
    // actions still exist.
    std::vector<std::pair<platform::InputAction*, std::array<uint64_t, 3>>> callbackTokens_;
};

}  // namespace hexmoor::input

#pragma once
#include <array>
#include <string>
#include <string_view>

namespace hexmoor::input {

// The game's input action definition "Input": designer data in the content directory's "input.json",
// with one map "Touch" and its nine actions.
class InputDefinition {
public:
    static constexpr const char* kFile = "input.json";
    static constexpr std::string_view kMap = "Touch";
    // The actions of "Touch" as stored, in the order `Input` keeps them.
    static constexpr std::array<std::string_view, 9> kActions{
        "Touch Input",     "TouchPress",           "TouchPosition",         "PrimoryContact",      "PrimoryPosition",
        "PrimaryFingerPosition", "SecondaryFingerPosition", "SecondaryTouchContact", "PrimoryTouchContact"};

    // The shipped file's text, read once from the assets directory; empty (logged) when unreadable.
    static const std::string& Text();
    // Why `Input` could not use a definition: "" when it can; otherwise the reason, with `entry` set
    // to where it lies ("" for the whole file).
    static std::string Problem(std::string_view text, std::string& entry);
};

}  // namespace hexmoor::input

/*
 * Keeps one button per known key name, plus an anyKey button derived from a count of held keys.
 * The constructor builds the buttons from KeyNames and indexes them in byName_; lookups go through
 * Canonical first, so aliases reach the same button. Key changes should go through ApplyKey,
 * because it is what keeps pressedCount_ and anyKey in step with the buttons.
 */
#include "platform/input/Keyboard.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace hexmoor::platform {

namespace {
std::vector<std::string> BuildKeyNames() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("digit") + c);
    for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("numpad") + c);
    for (int i = 1; i <= 12; ++i) names.push_back(std::string("f").append(std::to_string(i)));
    for (const char* n : {"space", "enter", "escape", "tab", "backspace", "delete", "insert", "home", "end", "pageUp",
                          "pageDown", "upArrow", "downArrow", "leftArrow", "rightArrow", "leftShift", "rightShift",
                          "leftCtrl", "rightCtrl", "leftAlt", "rightAlt", "leftMeta", "rightMeta", "capsLock", "minus",
                          "equals", "comma", "period", "slash", "backslash", "semicolon", "quote", "backquote",
                          "leftBracket", "rightBracket", "numpadEnter", "numpadPlus", "numpadMinus",
                          "numpadMultiply", "numpadDivide", "numpadPeriod", "printScreen", "pause"})
        names.emplace_back(n);
    return names;
}

// Names without an alias come back unchanged, known or not. Matching is case-sensitive: "5"
// becomes "digit5", while "A" stays "A" and finds no key.
std::string_view Canonical(std::string_view name) {
    static const std::unordered_map<std::string_view, std::string_view> aliases = {
        {"0", "digit0"}, {"1", "digit1"}, {"2", "digit2"}, {"3", "digit3"}, {"4", "digit4"},
        {"5", "digit5"}, {"6", "digit6"}, {"7", "digit7"}, {"8", "digit8"}, {"9", "digit9"},
        {"return", "enter"}, {"esc", "escape"}, {"shift", "leftShift"}, {"ctrl", "leftCtrl"},
        {"alt", "leftAlt"}, {"up", "upArrow"}, {"down", "downArrow"}, {"left", "leftArrow"},
        {"right", "rightArrow"}};
    auto it = aliases.find(name);
    return it == aliases.end() ? name : it->second;
}
}  // namespace

Keyboard::Keyboard() : InputDevice("Keyboard", "Keyboard"), anyKey("anyKey", this, nullptr) {
    AddControl(&anyKey);
    for (const std::string& n : KeyNames()) {
        keys_.push_back(std::make_unique<ButtonControl>(n, this, nullptr));
        // The raw pointer stays valid as keys_ grows, because the vector moves the unique_ptrs and
        // not the buttons.
        byName_[n] = keys_.back().get();
        AddControl(keys_.back().get());
    }
    // Left out of byName_ and AddControl, so ApplyKey cannot reach it and it stays unpressed.
    unknown_ = std::make_unique<ButtonControl>("unknown", nullptr, nullptr);
}

Keyboard* Keyboard::current() { return &InputSystem::Get().keyboard(); }

const std::vector<std::string>& Keyboard::KeyNames() {
    static const std::vector<std::string> names = BuildKeyNames();
    return names;
}

ButtonControl* Keyboard::FindKey(std::string_view name) const {
    auto it = byName_.find(std::string(Canonical(name)));
    return it == byName_.end() ? nullptr : it->second;
}

ButtonControl& Keyboard::key(std::string_view name) {
    if (ButtonControl* k = FindKey(name)) return *k;
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) Log::Error("Keyboard: unknown key name '" + std::string(name) + "'");
    return *unknown_;
}

InputControl* Keyboard::TopLevelControl(std::string_view name) const {
    if (name == "anyKey") return const_cast<ButtonControl*>(&anyKey);
    return FindKey(name);
}

bool Keyboard::ApplyKey(std::string_view name, bool down) {
    ButtonControl* k = FindKey(name);
    if (!k) return false;
    // Without this return a repeated down would count the key twice and leave anyKey pressed after
    // its release.
    if (k->isPressed() == down) return true;  // key repeat
    k->Set(down ? 1.0 : 0.0);
    // Pressing a, then b, then releasing a takes the count through 1, 2 and 1, so anyKey stays
    // pressed until b is released too.
    pressedCount_ += down ? 1 : -1;
    anyKey.Set(pressedCount_ > 0 ? 1.0 : 0.0);
    return true;
}

void Keyboard::ReleaseAll() {
    // Going through ApplyKey lowers the count for each held key; the lines after the loop then
    // force the rest state whatever the count was.
    for (auto& k : keys_)
        if (k->isPressed()) ApplyKey(k->name(), false);
    pressedCount_ = 0;
    anyKey.Set(0.0);
}

}  // namespace hexmoor::platform

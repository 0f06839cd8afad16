#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexmoor::content {

// One instruction screen of the tutorial.
struct TutorialScreenData {
    // The button a screen may carry, bound to the tutorial operation of the same name.
    enum class Button { None, EndTutorialLevel, ReplaceTopHexInTutorial };
    // Where the instruction panel sits, so that it does not hide what it talks about.
    enum class Anchor { Top, Center, Bottom };

    // Phrase key of the instruction text.
    std::string phraseKey;
    // The mission whose block the screen belongs to.
    int32_t missionIndex = 0;
    // A tap on the screen's background moves on to the next screen.
    bool tapToContinue = false;
    Button button = Button::None;
    // Phrase key of the button's caption (empty without a button).
    std::string buttonPhraseKey;
    Anchor anchor = Anchor::Top;

    static constexpr std::string_view ButtonName(Button b) {
        switch (b) {
            case Button::None: return "None";
            case Button::EndTutorialLevel: return "EndTutorialLevel";
            case Button::ReplaceTopHexInTutorial: return "ReplaceTopHexInTutorial";
        }
        return "Unknown";
    }
    static constexpr std::optional<Button> ButtonFromName(std::string_view name) {
        for (auto b : {Button::None, Button::EndTutorialLevel, Button::ReplaceTopHexInTutorial})
            if (ButtonName(b) == name) return b;
        return std::nullopt;
    }
    static constexpr std::string_view AnchorName(Anchor a) {
        switch (a) {
            case Anchor::Top: return "Top";
            case Anchor::Center: return "Center";
            case Anchor::Bottom: return "Bottom";
        }
        return "Unknown";
    }
    static constexpr std::optional<Anchor> AnchorFromName(std::string_view name) {
        for (auto a : {Anchor::Top, Anchor::Center, Anchor::Bottom})
            if (AnchorName(a) == name) return a;
        return std::nullopt;
    }
};

}  // namespace hexmoor::content

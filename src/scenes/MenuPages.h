#pragma once

namespace hexmoor::platform {
class Button;
class GameObject;
}

namespace hexmoor::scenes {

// The menu's settings and seasons pages, each a full-screen panel under the menu's canvas (inactive
// until the menu opens it) with a "back" button to the main menu.
class MenuPages {
public:
    // Language ("languageEnglish", "languageRussian"), window mode ("windowed", "fullScreen"), the
    // music and effects switches ("ToggleMusic", "ToggleSound") and "resetProgress".
    static platform::GameObject* BuildSettings(platform::GameObject* canvas, const char* mainMenuKey);
    // A card per season skin ("skin0", "skin1", ...) with its picture, name and unlock condition.
    static platform::GameObject* BuildSkins(platform::GameObject* canvas, const char* mainMenuKey);
    // The board screen's settings button "buttonSettings" (top right of `canvas`, beside
    // `leftOf`'s x) and its panel "gameSetting": the music and effects switches over a background that
    // closes it on a tap. Returns the panel.
    static platform::GameObject* BuildInGameSettings(platform::GameObject* canvas, float x);
    // A page's bar across the top with its title, and its "back" button at the left.
    static platform::Button* Bar(platform::GameObject* page, const char* titleKey);
};

}  // namespace hexmoor::scenes

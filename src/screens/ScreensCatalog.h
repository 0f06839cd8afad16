#pragma once
#include <glm/glm.hpp>

#include "platform/core/Template.h"

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::screens {

// Every screen template of the game, built in the game's look, and the one place that registers
// them with UISingletonScreensManager. Widgets are named after the fields that hold them, so a
// script can press them by name.
class ScreensCatalog {
public:
    // Registers every screen template (once per process; again after an engine reset).
    static void Register();

    // The yes/no question of the quit button and the bonuses (UIScreenAreYouSure); its card, as wide as
    // its question needs, stands at `cardPosition` from `cardAnchor` (the bonuses keep the tiles they
    // ask about in sight, the main menu's stands on the menu card).
    static platform::Template AreYouSure(glm::vec2 cardPosition = {0.0f, 0.0f}, glm::vec2 cardAnchor = {0.5f, 0.5f});
    static platform::Template VictoryPopup();
    static platform::Template LosePopup();
    static platform::Template FreeGamePopup();
    // The card of a free game whose deck is played out (UIScreenFreeGameSummary).
    static platform::Template FreeGameSummary();

    // The board screen's end-of-game and quit controls, for the "Game" scene: the quit button
    // ("closeGameButton", top right of `screenGameUI`, the board's canvas), the top-button greying,
    // a "DynamicObjectsCanvas" over everything for the popups made during play, CloseGame,
    // FinishScreen and FreeGameEnd. Returns the popups' canvas.
    static platform::GameObject* BuildGameControls(platform::GameObject* screenGameUI);
};

}  // namespace hexmoor::screens

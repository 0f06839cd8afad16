#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::screens {

class MenuScreenController;

// The main menu page: the mission map, free play, the skins and the settings.
class UIScreenMainMenu : public UIScreen {
public:
    // Where the menu card stands; the menu's own popups and questions stand on it, so that each
    // reads as one dialog with the menu.
    static constexpr glm::vec2 cardAnchor{0.72f, 0.5f};
    static constexpr glm::vec2 cardPosition{0.0f, -25.0f};
    // Its size: a popup on it covers it whole, so no menu button shows round the popup's edges.
    static constexpr glm::vec2 cardSize{500.0f, 440.0f};

    // Keys of the menu controller's pages (the free-game one is not used: free play is a popup).
    std::string popupFreeGameKey;
    std::string gameSettingKey;
    std::string globalMapKey;
    std::string skinsDeckKey;
    platform::Ref<platform::Button> globalMap;
    platform::Ref<platform::Button> freeGame;
    platform::Ref<platform::Button> deck;
    platform::Ref<platform::Button> settings;
    platform::Ref<MenuScreenController> menuScreenController;

    void OnGlobalMap();
    void OnFreeGame();
    void OnDeck();
    void OnSettings();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens

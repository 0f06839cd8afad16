#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
class CanvasGroup;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::services {
class SkinsData;
}

namespace hexmoor::screens {

// The popup of a won mission: next mission, back to the menu, play again; and, once per skin, the
// panel that announces a newly unlocked season skin. It fades in over FADE_SECONDS and its three
// buttons stay inert until the fade is done.
class UIScreenVictoryPopup : public UIScreen {
public:
    static constexpr float FADE_SECONDS = 1.0f;

    platform::Ref<platform::Button> next;
    platform::Ref<platform::Button> menu;
    platform::Ref<platform::Button> replay;
    platform::Ref<platform::GameObject> openSkinPanel;
    platform::Ref<platform::Button> apply;
    platform::Ref<platform::Button> close;
    // Mission indices whose victory unlocks skins 1 and 2.
    int32_t levelIndexOpenAutumn = 3;
    int32_t levelIndexOpenWinter = 6;
    platform::Ref<platform::Image> skinImage;
    std::string autumnSprite;
    std::string winterSprite;
    std::string autumnKey = "Autumn";
    std::string winterKey = "Winter";
    platform::Ref<services::SkinsData> skinsData;
    // The second mission played without its tutorial.
    int32_t startHexAmountLevel2 = 20;
    int32_t numberQuestsInLevel2 = 1;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void OnNextMission();
    void OnMenu();
    void OnReplay();
    void OnApplySkin();
    void OnCloseSkinPanel();
    void OpenSkin();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CentreShownButtons();
    void SetButtonsInteractable(bool interactable);
    void ShowSkinPanel(const std::string& sprite, const std::string& key, int skinIndex);
};

}  // namespace hexmoor::screens

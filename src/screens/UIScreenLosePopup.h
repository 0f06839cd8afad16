#pragma once
#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
class CanvasGroup;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// The popup of a lost mission: back to the menu or play again. It fades in over FADE_SECONDS and its
// buttons stay inert until the fade is done. Neither button touches stored data.
class UIScreenLosePopup : public UIScreen {
public:
    static constexpr float FADE_SECONDS = 1.0f;

    platform::Ref<platform::Button> menu;
    platform::Ref<platform::Button> replay;
    platform::Ref<platform::CanvasGroup> canvasGroup;

    void OnMenu();
    void OnReplay();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetButtonsInteractable(bool interactable);
};

}  // namespace hexmoor::screens

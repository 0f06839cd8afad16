#include "screens/UIScreenLosePopup.h"
#include "screens/SceneNames.h"

#include "platform/core/Log.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/LoadingScreen.h"
#include "screens/Utility.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::screens {

namespace {

// Leaving the lost game fades its music out, as every scene change that leaves a game does.
void LoadScene(const char* name) {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    if (auto* loading = LoadingScreen::instance()) loading->LoadScene(name);
    else platform::Log::Error(std::string("No loading screen to load \"") + name + "\"");
}

}  // namespace

void UIScreenLosePopup::Awake() {
    if (menu) menu->onClick.Subscribe(this, &UIScreenLosePopup::OnMenu);
    if (replay) replay->onClick.Subscribe(this, &UIScreenLosePopup::OnReplay);
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    SetButtonsInteractable(false);
}

void UIScreenLosePopup::Start() {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->PlayLose();
    Utility::FadeInThen(canvasGroup.get(), FADE_SECONDS, [this] {
        SetButtonsInteractable(true);
        if (canvasGroup) platform::TweenManager::KillAll(false);
    });
}

void UIScreenLosePopup::OnDestroy() {
    if (menu) menu->onClick.Unsubscribe(this, &UIScreenLosePopup::OnMenu);
    if (replay) replay->onClick.Unsubscribe(this, &UIScreenLosePopup::OnReplay);
}

void UIScreenLosePopup::SetButtonsInteractable(bool interactable) {
    if (menu) menu->interactable = interactable;
    if (replay) replay->interactable = interactable;
}

// One choice per popup: the scene changes only at the end of the frame at the earliest.
void UIScreenLosePopup::OnMenu() {
    SetButtonsInteractable(false);
    LoadScene(SceneNames::MAIN_MENU);
}

void UIScreenLosePopup::OnReplay() {
    SetButtonsInteractable(false);
    LoadScene(SceneNames::GAME);
}

}  // namespace hexmoor::screens

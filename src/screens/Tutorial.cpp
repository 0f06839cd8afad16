#include "screens/Tutorial.h"

#include "board/GameSettings.h"
#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::screens {

namespace {
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* go = object.get()) go->SetActive(active);
}
int32_t CurrentMissionIndex() {
    board::GameSettings* settings = board::GameSettings::Instance();
    return settings ? settings->currentMissionIndex : -1;
}
}  // namespace

void Tutorial::Awake() {
    // Finds the tutorial there is without making one.
    board::TutorialProgress::locate = []() -> board::TutorialProgress* {
        if (HasInstance() || platform::Engine::Get().FindObjectOfType<Tutorial>()) return Instance();
        return nullptr;
    };
}

void Tutorial::CloseCurrent() {
    if (currentScreen >= 0 && currentScreen < static_cast<int32_t>(screens.size()))
        SetActive(screens[static_cast<size_t>(currentScreen)], false);
}

void Tutorial::NextScreen() {
    CloseCurrent();
    if (!isTutorial) return;
    currentScreen += 1;
    if (currentScreen == screenIndexFirstPopupLevel2) SetActive(blockBonusButtonPanel, false);
    if (screenIndexBeforeMistakeInLevel2_2 == currentScreen + 1) SetActive(blockBonusButtonPanel, true);
    if (CurrentMissionIndex() == 1) SetActive(bonusButtonsImages, true);
    if (currentScreen < static_cast<int32_t>(screens.size()))
        SetActive(screens[static_cast<size_t>(currentScreen)], true);
    else
        EndTutorial();
}

void Tutorial::EndTutorial() {
    isTutorial = false;
    SetActive(blockBonusButtonPanel, false);
    SetActive(blockTopButtons, false);
    SetActive(bonusButtonsImages, false);
    platform::PlayerPrefs::SetInt(persistence::PrefsKeys::IS_TUTORIAL, CurrentMissionIndex() == 1 ? 0 : -1);
    platform::PlayerPrefs::SetInt(persistence::PrefsKeys::TUTORIAL_CURRENT_SCREEN, currentScreen);
}

}  // namespace hexmoor::screens

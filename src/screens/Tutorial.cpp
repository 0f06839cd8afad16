#include "screens/Tutorial.h"

#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "board/HexOfWorld.h"
#include "board/SingletonHexCollection.h"
#include "chains/ChainDetection.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

namespace {
void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (platform::GameObject* go = object.get()) go->SetActive(active);
}
int32_t CurrentMissionIndex() {
    board::GameSettings* settings = board::GameSettings::Instance();
    return settings ? settings->currentMissionIndex : -1;
}
int32_t LeftHexsInDeck() {
    board::SingletonHexCollection* deck = board::SingletonHexCollection::Instance();
    return deck ? deck->LeftHexsInDeck() : 0;
}
// A mistake of one kind: from the second on the step back makes the step forward show the same
// instruction again.
void CountMistake(int32_t& counter, int32_t& currentScreen) {
    counter += 1;
    if (counter >= 2) currentScreen -= 1;
}
}  // namespace

void Tutorial::Awake() {
    if (HasInstance() && Instance() != this) {
        platform::Destroy(gameObject());
        return;
    }
    platform::DontDestroyOnLoad(gameObject());
    isInstance_ = Instance() == this;
    // Finds the tutorial there is without making one.
    board::TutorialProgress::locate = []() -> board::TutorialProgress* {
        if (HasInstance() || platform::Engine::Get().FindObjectOfType<Tutorial>()) return Instance();
        return nullptr;
    };
    UpdateStatusIsTutorial();
}

void Tutorial::OnEnable() {
    if (!isInstance_) return;
    chains::ChainDetection::RepeatInstallationHexEvent.Subscribe(this, &Tutorial::RepeatInstallationHex);
    board::SingletonHexCollection::UpdateIsTutorialEvent.Subscribe(this, &Tutorial::UpdateStatusIsTutorial);
}

void Tutorial::OnDisable() {
    chains::ChainDetection::RepeatInstallationHexEvent.Unsubscribe(this, &Tutorial::RepeatInstallationHex);
    board::SingletonHexCollection::UpdateIsTutorialEvent.Unsubscribe(this, &Tutorial::UpdateStatusIsTutorial);
}

void Tutorial::UpdateStatusIsTutorial() {
    isTutorial = PlayerPrefs::GetInt(PrefsKeys::IS_TUTORIAL, 1) > 0;
    StartTutorial();
}

void Tutorial::StartTutorial() {
    if (!isTutorial) return;
    if (CurrentMissionIndex() == indexFirstLevelWithRiver) {
        currentScreen = PlayerPrefs::GetInt(PrefsKeys::TUTORIAL_CURRENT_SCREEN, 0);
        // A resume index that does not lead into the river lessons (stored by other content, or
        // damaged) starts them from their first screen.
        if (MissionOfScreen(currentScreen + 1) != indexFirstLevelWithRiver) {
            const int32_t first = FirstScreenOf(indexFirstLevelWithRiver);
            if (first >= 0) {
                platform::Log::Warning("Tutorial: stored screen " + std::to_string(currentScreen) +
                                       " does not lead into the river lessons; they start from screen " +
                                       std::to_string(first));
                currentScreen = first - 1;
            }
        }
        NextScreen();
        if (!isTutorial) return;  // no screen after the resume index: the tutorial is over
    } else {
        currentScreen = 0;
        // Mission 1 started afresh (a run that ended without a word after mission 0): its board's
        // first step shows its first lesson, as if mission 0 had just ended.
        if (CurrentMissionIndex() == 1 && FirstScreenOf(1) > 0) currentScreen = FirstScreenOf(1) - 1;
    }
    ShowScreen(currentScreen, true);
    SetActive(blockBonusButtonPanel, true);
    SetActive(blockTopButtons, true);
}

void Tutorial::ShowScreen(int32_t index, bool shown) {
    if (index >= 0 && index < static_cast<int32_t>(screens.size())) SetActive(screens[static_cast<size_t>(index)], shown);
}

void Tutorial::CloseCurrent() { ShowScreen(currentScreen, false); }

void Tutorial::NextScreen() {
    CloseCurrent();
    if (!isTutorial) return;
    currentScreen += 1;
    if (currentScreen == screenIndexFirstPopupLevel2) SetActive(blockBonusButtonPanel, false);
    if (screenIndexBeforeMistakeInLevel2_2 == currentScreen + 1) SetActive(blockBonusButtonPanel, true);
    if (CurrentMissionIndex() == 1) SetActive(bonusButtonsImages, true);
    if (currentScreen < static_cast<int32_t>(screens.size()))
        ShowScreen(currentScreen, true);
    else
        EndTutorial();
}

void Tutorial::EndTutorial() {
    isTutorial = false;
    SetActive(blockBonusButtonPanel, false);
    SetActive(blockTopButtons, false);
    SetActive(bonusButtonsImages, false);
    PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL,
                        CurrentMissionIndex() == 1 ? PrefsKeys::TUTORIAL_FIRST_BLOCK_OVER : PrefsKeys::TUTORIAL_OVER);
    PlayerPrefs::SetInt(PrefsKeys::TUTORIAL_CURRENT_SCREEN, currentScreen);
    OnTutorialEnded.Invoke();
}

void Tutorial::RepeatInstallationHex(board::HexOfWorld* lastHex) {
    const int32_t mission = CurrentMissionIndex();
    if (mission == 0) {
        CountMistake(indexMistake1, currentScreen);
        AddLastHexInTutorialLevel1Event.Invoke();
    }
    if (mission == 1) {
        if (LeftHexsInDeck() <= 0) {
            CountMistake(indexMistake3, currentScreen);
            AddLastHexInTutorialLevel2Event.Invoke(hexToReplaceBonusButton.get());
        } else {
            CountMistake(indexMistake2, currentScreen);
            AddHexInTutorialLevel2Event.Invoke();
        }
    }
    if (mission == indexFirstLevelWithRiver) {
        const int32_t left = LeftHexsInDeck();
        if (left > 0) {
            CountMistake(indexMistake5, currentScreen);
            AddHexInTutorialLevel9Event.Invoke();
        } else if (left == 0) {
            CountMistake(indexMistake4, currentScreen);
            AddLastHexInTutorialLevel9Event.Invoke();
        }
    }
    NextScreen();
    if (!lastHex) return;
    // The wrong tile leaves the board as a discarded one does: out of the chains and the quests, its
    // neighbours told.
    if (auto* controller = platform::Engine::Get().FindObjectOfType<board::BuildingCellDetection>()) {
        controller->TakeBackHex(lastHex);
    } else {
        board::BuildingCellDetection::OnCurrentHexDestroyed.Invoke(lastHex);
        platform::Destroy(lastHex->gameObject());
    }
}

void Tutorial::EndTutorialLevel() {
    // The lesson's last screen gives way to the victory popup.
    CloseCurrent();
    OpenPopupGlobalMissionsWhenWinningEvent.Invoke();
    // The end screen is the last of its block in the screens only for the river lessons; winning
    // mission 1 ends the first block, winning the river mission the tutorial.
    const int32_t mission = CurrentMissionIndex();
    if (isTutorial && (mission == 1 || mission == indexFirstLevelWithRiver)) EndTutorial();
}

void Tutorial::ReplaceTopHexInTutorial() { ReplaceTopHexInTutorialEvent.Invoke(); }

void Tutorial::ShowLevelEndScreen() {
    const int32_t end = LevelEndScreen(CurrentMissionIndex(), currentScreen);
    if (end < 0 || end == currentScreen) return;
    CloseCurrent();
    currentScreen = end - 1;
    NextScreen();
}

int32_t Tutorial::LevelEndScreen(int32_t mission, int32_t from) const {
    for (int32_t i = std::max(from, 0); i < static_cast<int32_t>(screensData.size()); ++i) {
        const content::TutorialScreenData& data = screensData[static_cast<size_t>(i)];
        if (data.missionIndex == mission && data.button == content::TutorialScreenData::Button::EndTutorialLevel)
            return i;
    }
    return -1;
}

int32_t Tutorial::FirstScreenOf(int32_t mission) const {
    for (size_t i = 0; i < screensData.size(); ++i)
        if (screensData[i].missionIndex == mission) return static_cast<int32_t>(i);
    return -1;
}

int32_t Tutorial::MissionOfScreen(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(screensData.size())) return -1;
    return screensData[static_cast<size_t>(index)].missionIndex;
}

}  // namespace hexmoor::screens

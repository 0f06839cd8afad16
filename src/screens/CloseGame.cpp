#include "screens/CloseGame.h"
#include "services/sound/SoundsAndMusicController.h"
#include "services/ads/Advertising.h"
#include "screens/SceneNames.h"

#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "input/CameraInputLock.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "screens/EscapeBack.h"
#include "screens/LoadingScreen.h"
#include "platform/core/RuntimePlatform.h"
#include "screens/Tutorial.h"
#include "screens/UIScreenAreYouSure.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::screens {

using board::GameMode;
using board::GameSettings;
using board::GameStyle;
using persistence::PrefsKeys;
using platform::PlayerPrefs;

namespace {

bool InFreePlay() {
    auto* settings = GameSettings::Instance();
    return settings && settings->currentGameMode == GameStyle::FreeMode;
}

void SetMode(GameMode::Mode mode) {
    if (auto* gameMode = GameMode::Instance()) gameMode->setCurrentMode(mode);
}

}  // namespace

void CloseGame::Start() {
    if (closeGameButton) closeGameButton->onClick.Subscribe(this, &CloseGame::OpenQuestion);
}

void CloseGame::OnDestroy() {
    if (closeGameButton) closeGameButton->onClick.Unsubscribe(this, &CloseGame::OpenQuestion);
}

void CloseGame::Update() {
    if (!EscapeBack::PressedThisFrame()) return;
    // The quit question, a bonus question, the settings or the goals close first.
    if (EscapeBack::CloseTopCard()) return;
    // Another card up (an end-of-game popup, a tutorial page) keeps the key to itself.
    if (input::CameraInputLock::isLocked() || (closeGameButton && !closeGameButton->interactable)) return;
    OpenQuestion();
}

void CloseGame::OpenQuestion() {
    // A second press while the question is up would stack a second question over the first.
    if (screenAreYouSure && screenAreYouSure->gameObject()->activeInHierarchy()) return;
    if (!UIScreenQuestions || !dynamicObjectsCanvas) {
        platform::Log::Error("CloseGame: the quit question has no template or no canvas to appear on");
        return;
    }
    SetMode(GameMode::Mode::DrugAndDropRelesed);
    SetAllBonusButtonsStateEvent.Invoke(false);
    SetTopButtonsStatusEvent.Invoke(false);

    platform::GameObject* copy = UIScreenQuestions.Instantiate(dynamicObjectsCanvas->transform());
    auto* question = copy ? copy->GetComponentInChildren<UIScreenAreYouSure>(true) : nullptr;
    screenAreYouSure = question;
    if (!question) {
        platform::Log::Error("CloseGame: the quit question template carries no UIScreenAreYouSure");
        return;
    }
    if (question->yesButton) question->yesButton->onClick.Subscribe(this, &CloseGame::CloseGameScene);
    if (question->noButton) question->noButton->onClick.Subscribe(this, &CloseGame::StayInGame);
    auto* settings = GameSettings::Instance();
    bool mission = settings && settings->currentGameMode == GameStyle::GlobalMapMission;
    question->SetQuestionKey(mission ? CLOSE_GAME_QUESTIONS_ID_LOCALIZATION : CLOSE_FREE_GAME_QUESTIONS_ID_LOCALIZATION);
}

void CloseGame::CloseGameScene() {
    // The question stays up until the scene changes: a second yes must not leave twice.
    if (screenAreYouSure && screenAreYouSure->yesButton) screenAreYouSure->yesButton->interactable = false;
    platform::TweenManager::KillAll(false);
    services::Advertising::ShowInterstitial(false);
    if (screenGameUI) screenGameUI->SetActive(false);
    SaveInFreeGame();
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    if (auto* loading = LoadingScreen::instance()) loading->LoadScene(SceneNames::MAIN_MENU);
    else platform::Log::Error("CloseGame: no loading screen to go back to the menu");
}

void CloseGame::StayInGame() {
    SetAllBonusButtonsStateEvent.Invoke(true);
    SetTopButtonsStatusEvent.Invoke(true);
    if (dynamicObjectsCanvas)
        for (auto* child : dynamicObjectsCanvas->transform()->children()) platform::Destroy(child->gameObject());
    screenAreYouSure.Reset();
    SetMode(GameMode::Mode::CameraControl);
}

void CloseGame::SaveInFreeGame() {
    if (!InFreePlay()) return;
    if (auto* deck = board::SingletonHexCollection::Instance())
        PlayerPrefs::SetInt(PrefsKeys::REMAINS_NUMBER_HEXES, deck->LeftHexsInDeck());
}

void CloseGame::SaveTutorial() {
    // Only a tutorial that runs in this scene has progress to keep; looking it up must not create one.
    auto* tutorial = platform::Engine::Get().FindObjectOfType<Tutorial>(true);
    if (!tutorial || !tutorial->isTutorial) return;
    if (!PlayerPrefs::HasKey(PrefsKeys::IS_TUTORIAL)) {
        PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL, 0);
        PlayerPrefs::SetInt(PrefsKeys::TUTORIAL_CURRENT_SCREEN, tutorial->screenIndexBeforeMistakeInLevel2_2 + 1);
    } else if (PlayerPrefs::GetInt(PrefsKeys::IS_TUTORIAL) == 1) {
        PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL, -1);
    }
}

void CloseGame::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveInFreeGame();
    // A phone may end a paused game without telling it; on the desktop a pause is a window losing
    // focus, after which the game goes on: storing the tutorial's end there would skip its lessons.
    // The desktop stores it when the game quits.
    if (platform::RuntimePlatform::hasTouchScreen && !platform::RuntimePlatform::hasMouseAndKeyboard) SaveTutorial();
}

void CloseGame::OnApplicationQuit() {
    SaveInFreeGame();
    SaveTutorial();
}

}  // namespace hexmoor::screens

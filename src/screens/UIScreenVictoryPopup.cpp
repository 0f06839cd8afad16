/*
 * Runs the popup of a won mission. Awake hides the choices the mission does not offer, centres the
 * rest, makes them inert and opens the skin panel if a skin is due; Start plays the win sound and
 * fades the popup in, after which the buttons respond. Most decisions rest on the current mission
 * index in the shared game settings, read afresh where needed. The skin panel has its own two
 * buttons and closes without leaving the popup.
 */
#include "screens/UIScreenVictoryPopup.h"
#include "services/sound/SoundsAndMusicController.h"
#include "services/ads/Advertising.h"
#include "services/analytics/AnalyticsEventer.h"
#include "screens/SceneNames.h"

#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameLaunch.h"
#include "screens/LoadingScreen.h"
#include "screens/Tutorial.h"
#include "screens/Utility.h"
#include "services/InstallerOfSelectedSkin.h"
#include "services/SkinsData.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

namespace {

// Mutes the sound and hands the scene to the loading screen; without a loading screen nothing is
// loaded and an error is logged.
void LoadScene(const char* name) {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    if (auto* loading = LoadingScreen::instance()) loading->LoadScene(name);
    else platform::Log::Error(std::string("No loading screen to load \"") + name + "\"");
}

// Gives -1 without settings, which matches neither tutorial mission in Awake nor the default skin
// missions.
int32_t CurrentMissionIndex() {
    auto* settings = board::GameSettings::Instance();
    return settings ? settings->currentMissionIndex : -1;
}

void Hide(platform::Button* button) {
    if (button) button->gameObject()->SetActive(false);
}

}  // namespace

void UIScreenVictoryPopup::Awake() {
    if (next) next->onClick.Subscribe(this, &UIScreenVictoryPopup::OnNextMission);
    if (menu) menu->onClick.Subscribe(this, &UIScreenVictoryPopup::OnMenu);
    if (replay) replay->onClick.Subscribe(this, &UIScreenVictoryPopup::OnReplay);
    if (apply) apply->onClick.Subscribe(this, &UIScreenVictoryPopup::OnApplySkin);
    if (close) close->onClick.Subscribe(this, &UIScreenVictoryPopup::OnCloseSkinPanel);
    if (canvasGroup) canvasGroup->alpha = 0.0f;

    const int32_t index = CurrentMissionIndex();
    // The first two missions are tutorials: there is no menu to go back to before the second, and
    // nothing to replay before the third.
    if (index == 0) {
        Hide(menu);
        Hide(replay);
    } else if (index == 1) {
        Hide(replay);
    }
    auto* settings = board::GameSettings::Instance();
    // The index counts from 0, so with 10 missions the last is index 9: 9 + 1 equals 10 and there
    // is no next one to offer.
    if (settings && index + 1 == static_cast<int32_t>(settings->allGlobalMapMissions.size())) Hide(next);

    // Has to follow the hiding above, because it picks the buttons by their active state.
    CentreShownButtons();
    SetButtonsInteractable(false);
    OpenSkin();
}

void UIScreenVictoryPopup::CentreShownButtons() {
    // The buttons a mission offers stand side by side in the middle of the card, however many.
    std::vector<platform::RectTransform*> shown;
    // Listed in the order they are laid out, since the first and last shown give the ends of the
    // row.
    for (platform::Button* button : {menu.get(), replay.get(), next.get()})
        if (button && button->gameObject()->activeSelf())
            if (auto* rect = button->GetComponent<platform::RectTransform>()) shown.push_back(rect);
    // One button goes straight to the middle. It cannot take the path below, which divides by the
    // count less one, and an empty list has no front or back.
    if (shown.size() < 2) {
        for (auto* rect : shown) rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
        return;
    }
    const float left = shown.front()->anchoredPosition().x, right = shown.back()->anchoredPosition().x;
    // The row keeps its spacing and is moved to centre on x = 0. With buttons at -150, 0 and 150
    // and the last one hidden, left is -150 and right is 0, so step is 150, half is 75 and the two
    // land at -75 and 75. With the middle one hidden, step is 300, half is 150 and they stay at
    // -150 and 150. Heights are left as they were.
    const float step = (right - left) / static_cast<float>(shown.size() - 1);
    const float half = step * static_cast<float>(shown.size() - 1) * 0.5f;
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition({-half + step * static_cast<float>(i), shown[i]->anchoredPosition().y});
}

void UIScreenVictoryPopup::Start() {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->PlayWin();
    Utility::FadeInThen(canvasGroup.get(), FADE_SECONDS, [this] {
        SetButtonsInteractable(true);
        if (canvasGroup) platform::TweenManager::KillAll(false);
    });
}

void UIScreenVictoryPopup::OnDestroy() {
    if (next) next->onClick.Unsubscribe(this, &UIScreenVictoryPopup::OnNextMission);
    if (menu) menu->onClick.Unsubscribe(this, &UIScreenVictoryPopup::OnMenu);
    if (replay) replay->onClick.Unsubscribe(this, &UIScreenVictoryPopup::OnReplay);
    if (apply) apply->onClick.Unsubscribe(this, &UIScreenVictoryPopup::OnApplySkin);
    if (close) close->onClick.Unsubscribe(this, &UIScreenVictoryPopup::OnCloseSkinPanel);
}

// Covers the three mission buttons; apply and close on the skin panel are not touched.
void UIScreenVictoryPopup::SetButtonsInteractable(bool interactable) {
    for (platform::Button* button : {next.get(), menu.get(), replay.get()})
        if (button) button->interactable = interactable;
}

// Announces a skin when the mission just won is the one that unlocks it and its key is not stored
// yet. With the default index 3, winning the fourth mission brings up autumn. At most one panel
// opens per popup, autumn being checked first.
void UIScreenVictoryPopup::OpenSkin() {
    const int32_t index = CurrentMissionIndex();
    if (index == levelIndexOpenAutumn && !PlayerPrefs::HasKey(PrefsKeys::OpenApplySkin(autumnKey)))
        ShowSkinPanel(autumnSprite, autumnKey, 1);
    else if (index == levelIndexOpenWinter && !PlayerPrefs::HasKey(PrefsKeys::OpenApplySkin(winterKey)))
        ShowSkinPanel(winterSprite, winterKey, 2);
}

void UIScreenVictoryPopup::ShowSkinPanel(const std::string& sprite, const std::string& key, int skinIndex) {
    if (openSkinPanel) openSkinPanel->SetActive(true);
    if (skinImage) skinImage->sprite = sprite;
    // Stored as soon as the panel is shown, so closing it without applying the skin also counts
    // and a later win of the same mission does not announce it again.
    PlayerPrefs::SetInt(PrefsKeys::OpenApplySkin(key), 1);
    if (skinsData)
        if (auto* skin = skinsData->GetSkinsPhotoPanel(skinIndex)) skin->isPurchasingSkin = true;
}

void UIScreenVictoryPopup::OnNextMission() {
    // One choice per popup: a second tap on next before the scene changes would skip a mission.
    SetButtonsInteractable(false);
    // Taken before StartMission, so the log and the deck check below still refer to the mission
    // just won.
    const int32_t index = CurrentMissionIndex();
    // A scene without a Tutorial object counts as played without a tutorial.
    const bool tutorial = [] {
        auto* t = platform::Engine::Get().FindObjectOfType<Tutorial>(true);
        return t && t->isTutorial;
    }();
    // Sets the next mission's goals and deck and starts loading "Game"; the load itself happens at
    // the end of the frame at the earliest, so the deck can still be changed below.
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    // When the mission cannot be started, nothing is logged and the deck is left alone.
    if (!GameLaunch::StartMission(index + 1)) return;
    // Names count from 1 and this is the mission being started: after winning index 0 the log says
    // Mission_2.
    services::AnalyticsEventer::AddLog("Mission_" + std::to_string(index + 2));
    // Only the second mission gets its own deck size here, and only when the first was played
    // without its tutorial.
    if (!tutorial && index == 0) {
        if (auto* deck = board::SingletonHexCollection::Instance()) {
            deck->startHexAmount = startHexAmountLevel2;
            deck->startQuestsAmount = numberQuestsInLevel2;
        }
    }
}

void UIScreenVictoryPopup::OnMenu() {
    SetButtonsInteractable(false);
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    // No advertisement breaks into the tutorial.
    services::Advertising::ShowInterstitialOutsideTutorial();
    LoadScene(SceneNames::MAIN_MENU);
}

// Loads the game scene directly, without GameLaunch, so the mission index is not advanced here and
// the same mission stays selected.
void UIScreenVictoryPopup::OnReplay() {
    SetButtonsInteractable(false);
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    services::Advertising::ShowInterstitialOutsideTutorial();
    LoadScene(SceneNames::GAME);
}

void UIScreenVictoryPopup::OnApplySkin() {
    const int32_t index = CurrentMissionIndex();
    // Repeats the mapping of OpenSkin from the mission index: with the defaults, 3 gives skin 1
    // and 6 gives skin 2. Other missions give -1, which installs nothing and just closes the
    // panel.
    const int skinIndex = index == levelIndexOpenAutumn ? 1 : index == levelIndexOpenWinter ? 2 : -1;
    if (skinIndex > 0) {
        if (auto* installer = services::InstallerOfSelectedSkin::Current()) installer->SetSelectedSkin(skinIndex);
        else platform::Log::Error("UIScreenVictoryPopup: no skin installer to install skin " + std::to_string(skinIndex));
    }
    OnCloseSkinPanel();
}

void UIScreenVictoryPopup::OnCloseSkinPanel() {
    if (openSkinPanel) openSkinPanel->SetActive(false);
}

}  // namespace hexmoor::screens

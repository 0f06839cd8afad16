/*
 * Runs the settings page: language, window mode, interstitial ads and a reset of the progress.
 * Each Select method hands the choice to the class that keeps it, then ShowChoices reads all the
 * values back and recolours the buttons, so the page holds no copy that could drift from them. The
 * reset is asked first: AskResetProgress copies the question under the page and hooks its buttons,
 * and only a yes leads to ResetProgress, which clears the stored keys and reloads the menu.
 */
#include "screens/UIScreenGameSetings.h"

#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/DisplaySettings.h"
#include "screens/LoadingScreen.h"
#include "screens/Tutorial.h"
#include "screens/MenuScreenController.h"
#include "screens/SceneNames.h"
#include "screens/UIScreenAreYouSure.h"
#include "screens/UiFactory.h"
#include "services/ads/Advertising.h"

namespace hexmoor::screens {

using platform::Localization;
using platform::PlayerPrefs;

namespace {

// The player's settings survive a reset of the progress.
bool IsSetting(const std::string& key) {
    // rfind from position 0 can match only at the start, so this is a prefix test: any key
    // beginning with VOLUME_PREFIX is kept, while the others must match whole. The key of a new
    // setting has to be added here, or a reset of the progress deletes it.
    return key == Localization::LANGUAGE_PREFS_KEY || key == DisplaySettings::FULL_SCREEN_KEY ||
           key == persistence::PrefsKeys::INTERSTITIAL_ADS ||
           key == persistence::PrefsKeys::VIBRATE || key.rfind(persistence::PrefsKeys::VOLUME_PREFIX, 0) == 0;
}

// Marks a button by its image colour alone; a missing button, or one without an Image, is passed
// over.
void Highlight(platform::Button* button, bool chosen) {
    if (auto* image = button ? button->GetComponent<platform::Image>() : nullptr)
        image->color = chosen ? UiFactory::Palette::button : UiFactory::Palette::panelLight;
}

}  // namespace

void UIScreenGameSetings::Awake() {
    // A controller that is already set is kept; the scene is searched only when there is none.
    if (!menuScreenController) menuScreenController = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (back) back->onClick.Subscribe(this, &UIScreenGameSetings::OnBack);
    if (languageEnglish) languageEnglish->onClick.Subscribe(this, &UIScreenGameSetings::OnEnglish);
    if (languageRussian) languageRussian->onClick.Subscribe(this, &UIScreenGameSetings::OnRussian);
    if (windowed) windowed->onClick.Subscribe(this, &UIScreenGameSetings::OnWindowed);
    if (fullScreen) fullScreen->onClick.Subscribe(this, &UIScreenGameSetings::OnFullScreen);
    if (interstitialsOn) interstitialsOn->onClick.Subscribe(this, &UIScreenGameSetings::OnInterstitialsOn);
    if (interstitialsOff) interstitialsOff->onClick.Subscribe(this, &UIScreenGameSetings::OnInterstitialsOff);
    if (resetProgress) resetProgress->onClick.Subscribe(this, &UIScreenGameSetings::AskResetProgress);
}

// Mirrors Awake pair by pair: a subscription added there needs its partner here, or the button may
// call a page that is gone.
void UIScreenGameSetings::OnDestroy() {
    if (back) back->onClick.Unsubscribe(this, &UIScreenGameSetings::OnBack);
    if (languageEnglish) languageEnglish->onClick.Unsubscribe(this, &UIScreenGameSetings::OnEnglish);
    if (languageRussian) languageRussian->onClick.Unsubscribe(this, &UIScreenGameSetings::OnRussian);
    if (windowed) windowed->onClick.Unsubscribe(this, &UIScreenGameSetings::OnWindowed);
    if (fullScreen) fullScreen->onClick.Unsubscribe(this, &UIScreenGameSetings::OnFullScreen);
    if (interstitialsOn) interstitialsOn->onClick.Unsubscribe(this, &UIScreenGameSetings::OnInterstitialsOn);
    if (interstitialsOff) interstitialsOff->onClick.Unsubscribe(this, &UIScreenGameSetings::OnInterstitialsOff);
    if (resetProgress) resetProgress->onClick.Unsubscribe(this, &UIScreenGameSetings::AskResetProgress);
}

// Read afresh each time the page is enabled, since the values live outside it and may have changed
// meanwhile.
void UIScreenGameSetings::OnEnable() { ShowChoices(); }

void UIScreenGameSetings::OnBack() {
    // The question is a child of this page, so an unanswered one is removed before the menu is
    // opened.
    CloseQuestion();
    services::Advertising::ShowInterstitialOnceTutorialStored();
    if (menuScreenController) menuScreenController->OpenScreen(mainMenuKey);
}

void UIScreenGameSetings::SelectLanguage(const std::string& language) {
    Localization::SetLanguage(language);
    ShowChoices();
}

void UIScreenGameSetings::SelectFullScreen(bool on) {
    DisplaySettings::SetFullScreen(on);
    ShowChoices();
}

void UIScreenGameSetings::SelectInterstitials(bool on) {
    services::Advertising::SwitchInterstitials(on);
    ShowChoices();
}

void UIScreenGameSetings::ShowChoices() {
    const std::string& language = Localization::CurrentLanguage();
    // With a language other than these two, neither button is highlighted.
    Highlight(languageEnglish, language == "en");
    Highlight(languageRussian, language == "ru");
    const bool full = DisplaySettings::fullScreen();
    Highlight(windowed, !full);
    Highlight(fullScreen, full);
    const bool interstitials = services::Advertising::InterstitialsSwitchedOn();
    Highlight(interstitialsOn, interstitials);
    Highlight(interstitialsOff, !interstitials);
}

void UIScreenGameSetings::AskResetProgress() {
    // One question at a time: a repeated press does nothing while one is showing. A question that
    // has been switched off does not block a new one.
    if (question && question->gameObject()->activeInHierarchy()) return;
    if (!questionTemplate) return;
    platform::GameObject* copy = questionTemplate.Instantiate(transform());
    auto* asked = copy ? copy->GetComponentInChildren<UIScreenAreYouSure>(true) : nullptr;
    // Stored before the null check, so a failed copy leaves the reference empty and not on an
    // earlier question.
    question = asked;
    if (!asked) return;
    asked->SetQuestionKey(RESET_PROGRESS_QUESTION_ID_LOCALIZATION);
    // These run after the question's own handlers, which have by then raised their event and
    // called HideScreen. That call does not destroy a copy made here, so both answers end in
    // CloseQuestion.
    if (asked->yesButton) asked->yesButton->onClick.Subscribe(this, &UIScreenGameSetings::ResetProgress);
    if (asked->noButton) asked->noButton->onClick.Subscribe(this, &UIScreenGameSetings::CloseQuestion);
}

void UIScreenGameSetings::CloseQuestion() {
    if (question) platform::Destroy(question->gameObject());
    // Cleared together with the destroying, so a later call finds no question and does nothing.
    question.Reset();
}

void UIScreenGameSetings::ResetProgress() {
    CloseQuestion();
    // Works by exclusion: whatever IsSetting does not name is deleted, so a new progress key needs
    // no entry here.
    for (const std::string& key : PlayerPrefs::Keys())
        if (!IsSetting(key)) PlayerPrefs::DeleteKey(key);
    // Saved before the menu scene is asked for, so that what it reads on loading is the cleared
    // store.
    PlayerPrefs::Save();
    // The tutorial kept for the run holds the progress just forgotten: the next game makes a new one,
    // which starts from the first lesson.
    if (auto* tutorial = platform::Engine::Get().FindObjectOfType<Tutorial>(true)) platform::Destroy(tutorial->gameObject());
    if (auto* loading = LoadingScreen::instance()) loading->LoadScene(SceneNames::MAIN_MENU);
}

}  // namespace hexmoor::screens

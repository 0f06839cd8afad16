#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

class MenuScreenController;
class UIScreenAreYouSure;

// The settings page of the menu: language, window mode, the music and effects switches (components
// of their own on the page), and the reset of the player's progress behind a yes/no question.
class UIScreenGameSetings : public UIScreen {
public:
    static constexpr const char* RESET_PROGRESS_QUESTION_ID_LOCALIZATION = "ResetProgressQuestion";

    platform::Ref<platform::Button> back;
    std::string mainMenuKey;
    platform::Ref<MenuScreenController> menuScreenController;

    // Language buttons, English then Russian; window mode buttons.
    platform::Ref<platform::Button> languageEnglish, languageRussian;
    platform::Ref<platform::Button> windowed, fullScreen;
    // The interstitial advertisements switch.
    platform::Ref<platform::Button> interstitialsOn, interstitialsOff;
    platform::Ref<platform::Button> resetProgress;
    // The yes/no question (carries a UIScreenAreYouSure), copied under the page when asked.
    platform::Template questionTemplate;
    platform::Ref<UIScreenAreYouSure> question;

    void OnBack();
    void SelectLanguage(const std::string& language);
    void SelectFullScreen(bool on);
    void SelectInterstitials(bool on);
    void AskResetProgress();
    // Forgets the player's progress (missions, tutorial, free game, bonuses, skins, prompts) and
    // keeps the settings; the menu is loaded again to show it.
    void ResetProgress();
    // The buttons of the current choices stand out.
    void ShowChoices();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnEnglish() { SelectLanguage("en"); }
    void OnRussian() { SelectLanguage("ru"); }
    void OnWindowed() { SelectFullScreen(false); }
    void OnFullScreen() { SelectFullScreen(true); }
    void OnInterstitialsOn() { SelectInterstitials(true); }
    void OnInterstitialsOff() { SelectInterstitials(false); }
    void CloseQuestion();
};

}  // namespace hexmoor::screens

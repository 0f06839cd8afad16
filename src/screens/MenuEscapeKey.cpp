/*
 * Polls for Escape once per frame and turns a press into one step back. Update calls GoBack, which
 * gives EscapeBack the first chance to close a card and then looks for the active page in the
 * controller's list. That page has its back button pressed or, if it is the main menu, gets the
 * quit question. The state shared by the methods is quitQuestion: AskQuit sets it,
 * CloseQuitQuestion clears it, and while it is set no second copy is made.
 */
#include "screens/MenuEscapeKey.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "screens/EscapeBack.h"
#include "screens/MenuScreenController.h"
#include "screens/UIScreenAreYouSure.h"
#include "screens/UIScreenGameSetings.h"
#include "screens/UIScreenGlobalMap.h"
#include "screens/UIScreenMainMenu.h"
#include "screens/UIScreenSettingsDeck.h"

namespace hexmoor::screens {

namespace {

// Gives null for any other kind of page and also when the page's own back field is empty; GoBack
// then does nothing.
platform::Button* BackButtonOf(platform::GameObject* page) {
    if (auto* map = page->GetComponent<UIScreenGlobalMap>()) return map->back.get();
    if (auto* settings = page->GetComponent<UIScreenGameSetings>()) return settings->back.get();
    if (auto* skins = page->GetComponent<UIScreenSettingsDeck>()) return skins->back.get();
    return nullptr;
}

}  // namespace

void MenuEscapeKey::Awake() {
    // A controller assigned beforehand is kept; the search only fills an empty reference.
    if (!menuScreenController) menuScreenController = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
}

void MenuEscapeKey::Update() {
    if (EscapeBack::PressedThisFrame()) GoBack();
}

void MenuEscapeKey::GoBack() {
    if (EscapeBack::CloseTopCard() || !menuScreenController) return;
    for (const auto& data : menuScreenController->screensData) {
        platform::GameObject* page = data.screenPanel.get();
        if (!page || !page->activeSelf()) continue;
        if (page->GetComponent<UIScreenMainMenu>()) AskQuit();
        else if (platform::Button* back = BackButtonOf(page)) back->Press();
        // The first active page in list order ends the search, even if it had no back button to
        // press.
        return;
    }
}

void MenuEscapeKey::AskQuit() {
    if (quitQuestion || !questionTemplate) return;
    platform::GameObject* copy = questionTemplate.Instantiate(transform());
    auto* question = copy ? copy->GetComponentInChildren<UIScreenAreYouSure>(true) : nullptr;
    quitQuestion = question;
    if (!question) return;
    question->SetQuestionKey(QUIT_QUESTION_ID_LOCALIZATION);
    if (question->yesButton) question->yesButton->onClick.Subscribe(this, &MenuEscapeKey::Quit);
    if (question->noButton) question->noButton->onClick.Subscribe(this, &MenuEscapeKey::CloseQuitQuestion);
}

void MenuEscapeKey::Quit() {
    CloseQuitQuestion();
    platform::Engine::Get().Quit();
}

void MenuEscapeKey::CloseQuitQuestion() {
    if (quitQuestion) platform::Destroy(quitQuestion->gameObject());
    quitQuestion.Reset();
}

}  // namespace hexmoor::screens

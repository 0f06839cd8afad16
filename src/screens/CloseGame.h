#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::platform {
class Button;
class Canvas;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

class UIScreenAreYouSure;

// The quit button of the board screen: asks whether to leave, leaves for the menu or stays; and keeps
// the free game's tiles left and the tutorial's progress when the application pauses or quits.
class CloseGame : public platform::Component {
public:
    static constexpr const char* CLOSE_GAME_QUESTIONS_ID_LOCALIZATION = "CloseGameScene";
    static constexpr const char* CLOSE_FREE_GAME_QUESTIONS_ID_LOCALIZATION = "CloseFreeGame";

    // Enable (true) or disable (false) every bonus button; the top buttons of the board screen.
    static inline platform::Event<bool> SetAllBonusButtonsStateEvent;
    static inline platform::Event<bool> SetTopButtonsStatusEvent;

    platform::Ref<platform::Button> closeGameButton;
    // The board's interface, hidden when leaving.
    platform::Ref<platform::GameObject> screenGameUI;
    // The yes/no question (its object carries a UIScreenAreYouSure).
    platform::Template UIScreenQuestions;
    // Parent of the popups created during play.
    platform::Ref<platform::Canvas> dynamicObjectsCanvas;
    // The question shown now, or none.
    platform::Ref<UIScreenAreYouSure> screenAreYouSure;

    // Opens the quit question.
    void OpenQuestion();
    // Yes: leaves for the menu.
    void CloseGameScene();
    // No: removes every popup of the play and returns to the camera.
    void StayInGame();

    void SaveInFreeGame();
    void SaveTutorial();

    void Start() override;
    void OnDestroy() override;
    // Escape closes the card on top, else asks the quit question (a second Escape answers "stay").
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace hexmoor::screens

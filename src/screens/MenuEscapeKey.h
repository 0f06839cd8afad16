#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::screens {

class MenuScreenController;
class UIScreenAreYouSure;

// Escape in the menu steps back as its back controls do: the card on top closes (EscapeBack), a
// page goes back through its back button, and the main menu asks whether to quit the game.
class MenuEscapeKey : public platform::Component {
public:
    static constexpr const char* QUIT_QUESTION_ID_LOCALIZATION = "QuitGameQuestion";

    platform::Ref<MenuScreenController> menuScreenController;
    // The yes/no question (carries a UIScreenAreYouSure), copied under this object when asked.
    platform::Template questionTemplate;
    platform::Ref<UIScreenAreYouSure> quitQuestion;

    // What one press of the key does.
    void GoBack();
    void AskQuit();

    void Awake() override;
    void Update() override;

private:
    void Quit();
    void CloseQuitQuestion();
};

}  // namespace hexmoor::screens

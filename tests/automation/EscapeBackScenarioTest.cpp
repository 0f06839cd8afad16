// The Escape key played through the executable: each menu page and popup steps back the way its
// back control does, cards on the board close before the quit question, and the main menu asks
// whether to quit the game.
#include <gtest/gtest.h>

#include "automation/ScriptRunFixture.h"

namespace {

using scripttest::RunResult;
using EscapeBackScenarioTest = scripttest::ScriptRunFixture;

const std::string kEscape = "key down escape\nkey up escape\nframes 3\n";

TEST_F(EscapeBackScenarioTest, EscapeStepsBackFromEveryMenuPageAndPopup) {
    struct Case {
        const char* what;
        const char* open;   // commands that bring the page or popup up
        const char* shown;  // a check that holds while it is up
        const char* back;   // the page shown, alone, after one Escape
    };
    const Case cases[] = {
        {"mission map", "click globalMap\n", "/menuPage == \"GlobalMap\"", "MainMenu"},
        {"settings", "click settings\n", "/menuPage == \"Settings\"", "MainMenu"},
        {"seasons", "click deck\n", "/menuPage == \"SkinsDeck\"", "MainMenu"},
        {"reset question", "click settings\nclick resetProgress\nframes 2\n", "/screens contains \"UIScreenQuestions\"",
         "Settings"},
        {"mission popup", "click globalMap\nclick mission0\nframes 2\n", "/screens contains \"UIScreenPopupMission\"",
         "GlobalMap"},
        {"free-game popup", "click freeGame\nframes 2\n", "/screens contains \"UIScreenFreeGamePopup\"", "MainMenu"},
    };
    for (const Case& c : cases) {
        const std::string page = std::string("\"") + c.back + "\"";
        RunResult r = Play(std::string("prefs set IsTutorial int 0\nstart\n") + c.open + "frames 30\nexpect " + c.shown +
                           "\n" + kEscape + "frames 30\nexpect /menuPage == " + page + "\nexpect /screens == [" + page + "]\n");
        EXPECT_EQ(r.code, 0) << c.what << "\n" << r.err << r.out;
    }
}

TEST_F(EscapeBackScenarioTest, OnTheMainMenuEscapeAsksWhetherToQuit) {
    // No stays in the menu; yes ends the run before the check that cannot hold.
    RunResult r = Play("start\n" + kEscape + "expect /screens contains \"UIScreenQuestions\"\n" + kEscape +
                       "expect /screens == [\"MainMenu\"]\n" + kEscape +
                       "click yesButton\nframes 3\nexpect /scene == \"no such scene\"\n");
    EXPECT_EQ(r.code, 0) << r.err << r.out;
}

TEST_F(EscapeBackScenarioTest, OnTheBoardEscapeClosesTheCardOnTopBeforeAskingToQuit) {
    struct Case {
        const char* what;
        const char* open;
        const char* after;
    };
    const Case cases[] = {
        {"in-game settings", "free 30 5\nclick buttonSettings\nframes 2\nexpect /settings/inGamePanelShown == true\n",
         "/settings/inGamePanelShown == false"},
        {"goals panel", "mission 3\nframes 3\nexpect /missionGoals/panelShown == true\n", "/missionGoals/panelShown == false"},
    };
    for (const Case& c : cases) {
        RunResult r = Play(std::string("prefs set IsTutorial int 0\nstart\n") + c.open + kEscape + "expect " + c.after +
                           "\nexpect /screens == []\n" + kEscape + "expect /screens contains \"UIScreenQuestions\"\n");
        EXPECT_EQ(r.code, 0) << c.what << "\n" << r.err << r.out;
    }
}

}  // namespace

// The Escape key played through the executable: each menu page and popup steps back the way its
// back control does, cards on the board close before the quit question, and the main menu asks
// whether to quit the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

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

TEST_F(EscapeBackScenarioTest, TheQuitQuestionAndTheFreePlayPopupStandOnTheMenuCard) {
    // Centred on the screen, either card half covered the menu card and read as a second dialog.
    for (const char* size : {"800x600", "1280x720", "1920x1080"}) {
        RunResult r = Play("prefs set IsTutorial int 0\nprefs set LevelsUnlocked int 3\nstart\n" + kEscape +
                               "dump -\nclick noButton\nframes 3\nclick freeGame\nframes 3\ndump -\n",
                           std::string("--size ") + size);
        ASSERT_EQ(r.code, 0) << size << r.err << r.out;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] != '{') continue;
            const nlohmann::json state = nlohmann::json::parse(line);
            nlohmann::json card, menu;
            for (const auto& w : state["widgets"]) {
                if (w["name"] == "Card") card = w["rect"];
                if (w["name"] == "MenuCard") menu = w["rect"];
            }
            ASSERT_FALSE(card.is_null() || menu.is_null()) << size;
            EXPECT_GE(card[0].get<float>(), menu[0].get<float>() - 1) << size << " " << card << " on " << menu;
            EXPECT_LE(card[0].get<float>() + card[2].get<float>(), menu[0].get<float>() + menu[2].get<float>() + 1)
                << size << " " << card << " on " << menu;
        }
    }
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
        // The question keeps the board from the camera, as every modal card does; Escape answers no.
        {"bonus question",
         "free 30 5\ndeck set forest_deep forest_deep\ndrag-tile-to-world 1 0\nseconds 1\nclick buttonPlace\nseconds 2\n"
         "click RemoveHexFromField\nframes 3\ntap-world 1 0\nframes 5\nexpect /screens == [\"UIScreenQuestions\"]\n"
         "dump -\nkey down a\nseconds 0.5\nkey up a\nwheel -3\nframes 3\ndump -\n",
         "/board/1/confirmed == true"},
    };
    for (const Case& c : cases) {
        RunResult r = Play(std::string("prefs set IsTutorial int 0\nstart\n") + c.open + kEscape + "expect " + c.after +
                           "\nexpect /screens == []\n" + kEscape + "expect /screens contains \"UIScreenQuestions\"\n");
        EXPECT_EQ(r.code, 0) << c.what << "\n" << r.err << r.out;
        // Where the case dumps the camera before and after keys and the wheel, it has not moved.
        const auto first = r.out.find('\n');
        if (first != std::string::npos && first + 1 < r.out.size()) {
            EXPECT_EQ(nlohmann::json::parse(r.out.substr(0, first))["camera"],
                      nlohmann::json::parse(r.out.substr(first + 1, r.out.find('\n', first + 1) - first - 1))["camera"])
                << c.what;
        }
    }
}

}  // namespace

/*
 * Prepares everything a bonus panel needs before it wakes, and counts the calls it makes to the
 * outside. SetUp installs the callbacks and the mode asset; a test then calls MakePanel, which
 * fills an inactive object and activates it last. The callbacks live in a static of the panel
 * class and point back into the fixture, so TearDown has to take them out again.
 */
#pragma once
// A bonus panel over a small board built by code: its three buttons, records of `uses` uses each,
// the question and instruction templates and a canvas of its own. Sounds are counted.
#include <string>

#include "board/BoardFixture.h"
#include "bonuses/UIBonusesPanel.h"
#include "platform/core/Template.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreensCatalog.h"
#include "screens/UIInstruction.h"
#include "screens/UIScreenAreYouSure.h"

namespace hexmoor::test {

class BonusPanelFixture : public BoardFixture {
protected:
    using Panel = bonuses::UIBonusesPanel;
    using BonusType = Panel::BonusType;

    void SetUp() override {
        BoardFixture::SetUp();
        platform::PlayerPrefs::UseInMemory();
        Mode();  // the panel takes the mode asset when it wakes
        impossible = swaps = throws = 0;
        // The callbacks are matched by position, so their order here must follow the order of the
        // fields in `collaborators`.
        Panel::collaborators = {[this] { ++impossible; }, [this] { ++swaps; }, [this] { ++throws; }};
    }
    void TearDown() override {
        // The lambdas capture `this`. Left in the static, they would point to a destroyed fixture
        // once the test object is gone.
        Panel::collaborators = {};
        BoardFixture::TearDown();
    }

    Panel* MakePanel(int uses = 6, bool sameCounter = true) {
        auto* canvas = platform::GameObject::Create("BonusCanvas");
        canvas->AddComponent<platform::RectTransform>();
        auto* go = platform::GameObject::Create("Panel");
        // Keeps the panel from waking until its buttons, records, templates and canvas are
        // assigned; SetActive(true) at the end starts it.
        go->SetActive(false);
        auto* panel = go->AddComponent<Panel>();
        // Every type in kBonusTypes gets both a button and a record, so Uses can be asked about
        // each of them.
        for (BonusType type : Panel::kBonusTypes) {
            auto* buttonObject = platform::GameObject::Create(Panel::BonusTypeName(type));
            buttonObject->AddComponent<platform::RectTransform>();
            panel->bonusButtons[type] = buttonObject->AddComponent<platform::Button>();
            bonuses::BonusParameters parameters;
            parameters.usesLeft = uses;
            panel->bonusParameters[type] = parameters;
        }
        // ReplaseTopHex appears among the questions but not in the click instructions, so tests
        // can meet a bonus that asks without instructing.
        panel->questions = {BonusType::RemoveHexFromField, BonusType::SwapHexes, BonusType::ReplaseTopHex};
        panel->whatToDoByClicking = {BonusType::RemoveHexFromField, BonusType::SwapHexes};
        panel->UIScreenQuestions = screens::ScreensCatalog::AreYouSure();
        panel->UIInstruction = platform::Template("UIInstruction", [](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>();
            root.AddComponent<screens::UIInstruction>()->uiInstructionLocalization =
                root.AddComponent<platform::LocalizedText>();
        });
        panel->dynamicObjectsCanvas = canvas->AddComponent<platform::Canvas>();
        panel->sameCounter = sameCounter;
        go->SetActive(true);
        return panel;
    }

    // Goes through Parameters instead of the map, so a test sees the record the panel itself hands
    // out. The result is used unchecked, so the type must have one.
    int Uses(Panel* panel, BonusType type) { return panel->Parameters(type)->usesLeft; }

    int impossible = 0, swaps = 0, throws = 0;
};

}  // namespace hexmoor::test

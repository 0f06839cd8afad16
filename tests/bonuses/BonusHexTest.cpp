/*
 * Follows a bonus tile from the button press to the finished tile. A press puts the tile on the
 * deck, laying it as a ghost narrows the candidate kinds by its neighbours, and two choices, first
 * a kind and then a tile of that kind, settle what it becomes. The fixture builds tile kinds, deck
 * and component in code, and the tests mostly call the component's handlers directly, then read
 * the deck, the game mode, the stored counter and the ghost's data. The last test covers a
 * separate button that switches between camera and editing.
 */
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BuildingCellDetection.h"
#include "board/HexUIPreview.h"
#include "bonuses/ButtonChangeMode.h"
#include "bonuses/UIBonusHex.h"
#include "bonuses/UIDialogSelectHexRullet.h"
#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::test;
using bonuses::UIBonusHex;
using Stage = UIBonusHex::SelectOveralyHexStage;
using Mode = board::GameMode::Mode;
using platform::PlayerPrefs;

class BonusHex : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The counter of the free game is kept in prefs, so the in-memory store has to be in place
        // before MakeBonusHex wakes a component.
        PlayerPrefs::UseInMemory();
        Mode();
        forest = UniformTile("forest", SideType::Forest);
        field = UniformTile("field", SideType::Field);
        // Linear sides that demand their own kind opposite, so that a bonus side does not fit them.
        const SideSpec roadSide(SideType::Road, {SideType::Road});
        // A river side accepts a river or a lake opposite, and the lake below accepts the same
        // two. That is what lets a lake neighbour select the river kind.
        const SideSpec riverSide(SideType::River, {SideType::River, SideType::Lake});
        // In both linear kinds the line runs through sides 0, 2 and 3, while 1, 4 and 5 are plain
        // field.
        road = TileKind("road", {roadSide, SideType::Field, roadSide, roadSide, SideType::Field, SideType::Field});
        river = TileKind("river", {riverSide, SideType::Field, riverSide, riverSide, SideType::Field, SideType::Field});
        lake = UniformTile("lake", SideSpec(SideType::Lake, {SideType::River, SideType::Lake}));
        wild = UniformTile("bonus", SideType::Bonus);
        Deck()->bonusHexPrefub = wild;
        Deck()->hexesAvailable = {forest};
        // Three forest entries give the deck its starting count: 3 tiles left, or 4 while a bonus
        // tile lies on top.
        for (int i = 0; i < 3; ++i) Deck()->hexesInDeck.push_back(forest->data.Copy());
    }

    UIBonusHex* MakeBonusHex(bool useUI = false) {
        auto* go = platform::GameObject::Create("UIBonusHex");
        go->AddComponent<platform::RectTransform>();
        // The object stays inactive while components are added and fields filled, so the component
        // wakes at SetActive(true) with its button, counter text, variants and templates already
        // set.
        go->SetActive(false);
        auto* bonusHex = go->AddComponent<UIBonusHex>();
        bonusHex->button = go->AddComponent<platform::Button>();
        bonusHex->amountLeft = platform::GameObject::Create("amountLeft")->AddComponent<platform::Text>();
        bonusHex->useUI = useUI;
        // The order matters: tests pick by index and compare names in sequence. Index 0 is forest,
        // 2 is road and 3 is river.
        bonusHex->possibleVariantsType = {forest, field, road, river};
        // Road is listed twice so that the second stage has an index 1 to choose. Field and river
        // get no list of their own because no test accepts them in the first stage.
        bonusHex->possibleVariantsRoad = {road, road};
        bonusHex->possibleVariantsForest = {forest};
        bonusHex->selectHexRuletPrefub = platform::Template("Dialog", [](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>();
            auto* dialog = root.AddComponent<bonuses::UIDialogSelectHexRullet>();
            dialog->accept = root.AddComponent<platform::Button>();
            dialog->buttonText = root.AddComponent<platform::LocalizedText>();
        });
        bonusHex->hexUIPreviePrefub = platform::Template("Preview", [](platform::GameObject& root) {
            auto* preview = root.AddComponent<board::HexUIPreview>();
            preview->_go = &root;
        });
        go->SetActive(true);
        return bonusHex;
    }

    // The bonus tile standing unconfirmed at (1, 0), right of the start tile, with `around` laid first.
    board::HexOfWorld* GhostNextTo(std::vector<std::pair<board::CellOfWorldDataConfig*, std::pair<int, int>>> around) {
        for (auto& [kind, at] : around) Lay(kind, at.first, at.second);
        board::HexOfWorld* ghost = Lay(wild, 1, 0);
        Settle();
        // This static outlives the board of a single test, so each test that uses this helper
        // calls Reset() on it when done. Otherwise it would go on naming a ghost from a board that
        // has been torn down.
        board::BuildingCellDetection::lastCreatedCell = ghost;
        return ghost;
    }

    static std::vector<std::string> Names(const UIBonusHex::Configs& configs) {
        std::vector<std::string> names;
        for (const auto& c : configs) names.push_back(c->data.nameId);
        return names;
    }

public:  // the tables of cases name the kinds by member
    board::CellOfWorldDataConfig *forest = nullptr, *field = nullptr, *road = nullptr, *river = nullptr, *lake = nullptr,
                                 *wild = nullptr;
};

TEST_F(BonusHex, TheButtonPutsABonusTileOnTopAndASecondClickTakesItBack) {
    UIBonusHex* bonusHex = MakeBonusHex();
    EXPECT_EQ(bonusHex->amountLeft->text, "3");
    bonusHex->ToggleButon();
    EXPECT_EQ(bonusHex->bonusHexesAmount(), 2);
    EXPECT_EQ(Deck()->GetCurrentHexData()->nameId, "bonus");
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 4);
    bonusHex->ToggleButon();
    EXPECT_EQ(bonusHex->bonusHexesAmount(), 3);
    EXPECT_EQ(Deck()->GetCurrentHexData()->nameId, "forest");
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 3);

    // Three laid bonus tiles use them up; the button cannot be pressed any more.
    for (int i = 0; i < 3; ++i) {
        // Reporting the tile as laid makes the next toggle take a new one instead of giving the
        // last one back, so the amount goes 3, 2, 1, 0.
        bonusHex->ToggleButon();
        bonusHex->HexAddedToBoard(nullptr);
    }
    EXPECT_EQ(bonusHex->bonusHexesAmount(), 0);
    EXPECT_FALSE(bonusHex->button->interactable);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse at
    // zero and not let the amount go negative.
    bonusHex->ToggleButon();
    EXPECT_EQ(bonusHex->bonusHexesAmount(), 0);
}

TEST_F(BonusHex, TheCounterBelongsToTheFreeGameAndSurvivesContinuing) {
    // The game style is set before the component is made, since it decides whether the amount
    // comes from prefs or starts afresh.
    Settings()->currentGameMode = board::GameStyle::FreeMode;
    UIBonusHex* first = MakeBonusHex();
    first->ToggleButon();
    first->HexAddedToBoard(nullptr);
    first->ToggleButon();  // put on the deck but never laid: the game was left with it in hand
    // From 3, one tile is laid, which leaves 2. The second toggle only takes a tile in hand, so
    // the stored number does not drop to 1.
    EXPECT_EQ(PlayerPrefs::GetInt(persistence::PrefsKeys::BONUS_HEXES_AMOUNT), 2);
    platform::Destroy(first->gameObject());
    driver.Frame();
    EXPECT_EQ(MakeBonusHex()->bonusHexesAmount(), 2) << "continued: what was laid stays spent";

    // The free game's 2 is still in prefs, so reading 3 here shows that a mission does not pick it
    // up.
    Settings()->currentGameMode = board::GameStyle::GlobalMapMission;
    EXPECT_EQ(MakeBonusHex()->bonusHexesAmount(), 3) << "a mission starts with its own";
}

TEST_F(BonusHex, TheNeighboursLimitTheKinds) {
    using Kind = board::CellOfWorldDataConfig* BonusHex::*;
    // Each row lays its kinds on row 0 beside the ghost at (1, 0) and lists the names that remain,
    // in the order of possibleVariantsType.
    struct Case {
        const char* what;
        std::vector<std::pair<Kind, int>> around;  // a kind laid at (q, 0)
        // A field neighbour excludes nothing. A road side takes only a road opposite, which leaves
        // road; a lake side takes a river or a lake, which leaves river. No candidate meets a road
        // on one side and a river on the other, so the last row ends up empty.
        std::vector<std::string> kinds;           // empty: no choice, back to the camera
    };
    // The start tile at (0, 0) faces the bonus tile with its Right side; (2, 0) with its Left.
    const std::vector<Case> cases = {
        {"fields only", {{&BonusHex::field, 0}}, {"forest", "field", "road", "river"}},
        {"a road", {{&BonusHex::road, 0}}, {"road"}},
        {"a lake counts as a river", {{&BonusHex::lake, 0}}, {"river"}},
        {"a road and a river", {{&BonusHex::road, 0}, {&BonusHex::river, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once and will run TearDown after the test, so
        // calling them in this order keeps the pairs balanced.
        TearDown();  // each case on a board of its own
        SetUp();
        UIBonusHex* bonusHex = MakeBonusHex();
        std::vector<std::pair<board::CellOfWorldDataConfig*, std::pair<int, int>>> around;
        // SetUp makes the tile kinds anew for each case. Reading through a member pointer gets the
        // current one, where a plain pointer stored in the table would date from before the
        // rebuild.
        for (auto [kind, q] : c.around) around.push_back({this->*kind, {q, 0}});
        board::HexOfWorld* ghost = GhostNextTo(around);
        // `Mode()` is a function call, while `Mode::EditCell` goes through the alias at the top:
        // name lookup before `::` ignores functions, so the two can share a name.
        Mode()->setCurrentMode(Mode::EditCell);
        bonusHex->OnGhostHexPlaced(ghost);
        if (c.kinds.empty()) {
            EXPECT_EQ(Mode()->currentMode(), Mode::CameraControl);
            EXPECT_EQ(bonusHex->currentHex.get(), nullptr);
        } else {
            EXPECT_EQ(Mode()->currentMode(), Mode::BonusOverlaySelectHex);
            EXPECT_EQ(Names(bonusHex->currentCollection), c.kinds);
            EXPECT_EQ(bonusHex->hexPreviews.size(), c.kinds.size());
            EXPECT_EQ(ghost->data->nameId, c.kinds.front()) << "the tile shows the first candidate";
        }
        board::BuildingCellDetection::lastCreatedCell.Reset();
    }
}

TEST_F(BonusHex, TappingAKindThenATileMakesTheFinalTile) {
    UIBonusHex* bonusHex = MakeBonusHex();
    board::HexOfWorld* ghost = GhostNextTo({{field, {0, 0}}});
    std::vector<board::HexOfWorld*> announced;
    auto token = UIBonusHex::OnSelectHex.Subscribe([&](board::HexOfWorld* h) { announced.push_back(h); });
    bonusHex->OnGhostHexPlaced(ghost);
    // The field neighbour leaves all four kinds in the running, so index 2 is road. Raising the
    // event stands for a tap on the sample.
    board::HexUIPreview::OnSelected.Invoke(2);  // the road sample
    EXPECT_EQ(bonusHex->currentStage, Stage::SelectHex);
    EXPECT_EQ(Names(bonusHex->currentCollection), (std::vector<std::string>{"road", "road"}));
    board::HexUIPreview::OnSelected.Invoke(1);
    EXPECT_EQ(bonusHex->currentStage, Stage::None);
    EXPECT_EQ(Mode()->currentMode(), Mode::EditCell);
    EXPECT_TRUE(bonusHex->hexPreviews.empty());
    EXPECT_TRUE(announced.empty()) << "announced one physics step later";
    // The announcement arrives with this step, so the listener may be removed only afterwards.
    // Unsubscribing earlier would leave `announced` empty.
    driver.PhysicsSteps(1);
    UIBonusHex::OnSelectHex.Unsubscribe(token);
    EXPECT_EQ(announced, std::vector<board::HexOfWorld*>{ghost});
    EXPECT_EQ(ghost->data->nameId, "road");
    board::BuildingCellDetection::lastCreatedCell.Reset();
}

TEST_F(BonusHex, TheDialogStepsRoundByItsSwipesAndNamesItsStage) {
    // Passing true selects the dialog in place of the row of samples, which is why hexPreviews
    // stays empty below.
    UIBonusHex* bonusHex = MakeBonusHex(true);
    board::HexOfWorld* ghost = GhostNextTo({{field, {0, 0}}});
    bonusHex->OnGhostHexPlaced(ghost);
    ASSERT_TRUE(bonusHex->currentHexRulet);
    EXPECT_EQ(bonusHex->currentHexRulet->buttonText->key(), "Выбрать тип");
    EXPECT_TRUE(bonusHex->hexPreviews.empty());
    // A right swipe steps the index back and a left swipe steps it forward, wrapping round the
    // four kinds: 0 goes to 3, then 3 goes to 0.
    bonusHex->OnSwipeRight(ghost);
    EXPECT_EQ(bonusHex->currentIndex, 3) << "right from the first shows the last";
    EXPECT_EQ(ghost->data->nameId, "river");
    bonusHex->OnSwipeLeft(ghost);
    EXPECT_EQ(bonusHex->currentIndex, 0) << "left from the last shows the first";
    // The index is back at 0, so this accepts forest and opens the second stage with the single
    // entry of possibleVariantsForest. The next press accepts that tile and closes the dialog.
    bonusHex->PressAcceptButton();
    EXPECT_EQ(bonusHex->currentHexRulet->buttonText->key(), "Выбрать гекс");
    EXPECT_EQ(Names(bonusHex->currentCollection), (std::vector<std::string>{"forest"}));
    bonusHex->PressAcceptButton();
    EXPECT_FALSE(bonusHex->currentHexRulet);
    EXPECT_EQ(Mode()->currentMode(), Mode::EditCell);
    board::BuildingCellDetection::lastCreatedCell.Reset();
}

TEST_F(BonusHex, ChangeModeLeavesTheEditingAndReturnsToIt) {
    auto* go = platform::GameObject::Create("ButtonChangeMode");
    go->SetActive(false);
    auto* change = go->AddComponent<bonuses::ButtonChangeMode>();
    change->button = go->AddComponent<platform::Button>();
    change->text = go->AddComponent<platform::LocalizedText>();
    go->SetActive(true);
    EXPECT_EQ(change->text->key(), "Camera");
    Mode()->setCurrentMode(Mode::EditCell);
    change->button->Press();
    EXPECT_EQ(Mode()->currentMode(), Mode::CameraControl);
    // The label names the mode that a press leads to, not the current one: "Edit" while the camera
    // is active, "Camera" while editing.
    EXPECT_EQ(change->text->key(), "Edit");
    change->button->Press();
    EXPECT_EQ(Mode()->currentMode(), Mode::EditCell);
    EXPECT_EQ(change->text->key(), "Camera");
    Mode()->setCurrentMode(Mode::BonusAction);
    change->button->Press();
    EXPECT_EQ(Mode()->currentMode(), Mode::BonusAction) << "any other mode: nothing";
}

}  // namespace

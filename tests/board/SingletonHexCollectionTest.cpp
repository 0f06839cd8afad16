/*
 * Exercises the deck of SingletonHexCollection from the weighted draw to the last tile laid,
 * including quests, missions, resumed games, tutorial changes and the interface pictures. Tests
 * set up settings, stored preferences and deck fields first, then call Init, which reads them and
 * deals hexesInDeck with the quest lists that run beside it. After that, currentIndex walks along
 * the deck, moved by ChangeCurrentHexIndex or by the static events that report a used tile.
 * Pictures and the counter are created before Init and then compared with the deck's state.
 * Because the preferences and events are shared beyond one deck object, the cases reset the former
 * and unsubscribe from the latter.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "board/BoardFixture.h"
#include "board/BuildingCellDetection.h"
#include "board/HexModel.h"
#include "board/HexOfWorldTemplate.h"
#include "board/UIHexPreview.h"
#include "board/UIHexesCounter.h"
#include "platform/ui/Text.h"
#include "chains/Overlay.h"
#include "chains/QuestHexDataConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "screens/Tutorial.h"

namespace hexmoor::test {
namespace {

using board::CellOfWorldDataConfig;
using board::GameStyle;
using board::HexOfWorld;
using board::SingletonHexCollection;
using platform::Engine;
using platform::PlayerPrefs;
using SideType = board::HexSideData::SideType;

// The baseline is free play with two kinds of tile, 30 tiles and 3 quests, which puts quest slots
// 10 tiles apart. Many expected numbers below rest on these values, so changing them here shifts
// the results of tests that never mention them.
class DeckTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        PlayerPrefs::SetInt("IsTutorial", 0);  // a player past the tutorial unless a test says otherwise
        // Both kinds show one side type all round, so whichever side a quest is chosen by, a
        // forest tile can get forestQuest and nothing else, and likewise for road. That makes the
        // quest of a randomly dealt tile predictable from its nameId.
        forest = UniformTile("forest", SideType::Forest);
        road = UniformTile("road", SideType::Road);
        Settings()->freeModeHexes = {forest, road};
        deck = Deck();
        deck->startHexAmount = 30;
        deck->startQuestsAmount = 3;
        forestQuest = Quest("forest quest", SideType::Forest);
        roadQuest = Quest("road quest", SideType::Road);
        deck->quests[SideType::Forest] = {forestQuest};
        deck->quests[SideType::Road] = {roadQuest};
    }
    // The side type stored in the record is set apart from the key under which a test files the
    // quest in deck->quests, so the two have to be kept in step by the caller.
    chains::QuestHexDataConfig* Quest(const std::string& id, SideType type) {
        auto* quest = Engine::Get().CreateAsset<chains::QuestHexDataConfig>(id);
        quest->questData.questID = id;
        quest->questData.sideType = type;
        quest->questData.requireScore = 4;
        return quest;
    }
    // Turns the flags into positions counted from 1, matching the tile numbers used in the
    // expectations: a flag at index 2 is reported as 3. An empty result means that no tile carries
    // a quest.
    std::vector<int> QuestPositions() const {
        std::vector<int> positions;
        for (size_t i = 0; i < deck->questsInDeck.size(); ++i)
            if (deck->questsInDeck[i]) positions.push_back(static_cast<int>(i) + 1);
        return positions;
    }
    // A picture of the deck's current or next tile, as the interface has it.
    board::UIHexPreview* Preview(board::UIHexPreview::HexPreviewType type) {
        // The template is built on the first call and kept in the fixture, so a test asking for
        // both a Current and a Next picture instantiates two separate tiles from the same
        // template.
        if (!previewTemplate) {
            board::HexOfWorldTemplate::Options options;
            options.startData = forest;
            options.withPlaceZones = false;
            previewTemplate = board::HexOfWorldTemplate::Create(options);
        }
        auto* object = platform::GameObject::Create("Preview");
        auto* preview = object->AddComponent<board::UIHexPreview>();
        // The type decides which deck tile the picture follows: after Init the deck's currentHex
        // or nextHex refers to this component. Callers therefore create their pictures before
        // dealing.
        preview->currentType = type;
        preview->hex = previewTemplate->Instantiate(object->transform())->GetComponent<HexOfWorld>();
        return preview;
    }

    SingletonHexCollection* deck = nullptr;
    CellOfWorldDataConfig* forest = nullptr;
    CellOfWorldDataConfig* road = nullptr;
    chains::QuestHexDataConfig* forestQuest = nullptr;
    chains::QuestHexDataConfig* roadQuest = nullptr;
    std::shared_ptr<platform::Template> previewTemplate;
};

// --- weighted draw -------------------------------------------------------------------------------

TEST_F(DeckTest, WeightedDrawFollowsTheWeightsAndNeverDealsWeightZero) {
    // The weights add up to 40, so a should get 10/40 of the 4000 tiles and c 30/40. The zero
    // weight of b sits between them, where a wrong range boundary would let it be dealt.
    auto* a = UniformTile("a", SideType::Field, 10);
    auto* b = UniformTile("b", SideType::Lake, 0);
    auto* c = UniformTile("c", SideType::City, 30);
    Settings()->freeModeHexes = {a, b, c};
    deck->startHexAmount = 4000;
    deck->Init();
    ASSERT_EQ(deck->hexesInDeck.size(), 4000u);
    std::map<std::string, int> dealt;
    for (const auto& tile : deck->hexesInDeck) ++dealt[tile->nameId];
    EXPECT_EQ(dealt["b"], 0);
    // 1000 expected for a (sd about 27); 3000 for c.
    EXPECT_NEAR(dealt["a"], 1000, 120);
    // The spread is the same for c as for a, because with b never dealt the two counts add up to
    // 4000. A tolerance of 120 is over four standard deviations, so a chance failure is very
    // unlikely.
    EXPECT_NEAR(dealt["c"], 3000, 120);
    // Dealt tiles are copies of the kinds' records with the default weight, one a kind for the deal.
    for (const auto& tile : deck->hexesInDeck) {
        // Compares addresses, not contents: a dealt tile sharing the asset's own record would
        // carry any later change, such as a turn, back into the tile kind.
        ASSERT_NE(tile.get(), &(tile->nameId == "a" ? a : c)->data);
        ASSERT_EQ(tile->weight, 20);
    }
}

TEST_F(DeckTest, DrawRangesAreHalfOpenInListOrder) {
    auto* a = UniformTile("a", SideType::Field, 10);
    auto* b = UniformTile("b", SideType::Lake, 0);
    auto* c = UniformTile("c", SideType::City, 30);
    deck->hexesAvailable = {a, b, c};
    EXPECT_EQ(deck->GetSumWeight(), 40);
    // Each range starts where the previous one ends. A draw of 9 belongs to a, while 10 belongs to
    // c, since the range of b from 10 to 10 is empty. Were the upper ends included, a draw of 10
    // would hit b despite its zero weight.
    const std::vector<std::pair<int32_t, int32_t>> expected{{0, 10}, {10, 10}, {10, 40}};
    EXPECT_EQ(deck->GetHexsConfigDiapasones(), expected);
}

TEST_F(DeckTest, ASeedReplaysTheDeal) {
    platform::Random::SetSeed(99);
    deck->Init();
    std::vector<std::string> first;
    for (const auto& tile : deck->hexesInDeck) first.push_back(tile->nameId);
    // This is a copy by value, needed because the second Init rewrites the deck's own list. The
    // tiles are compared by name instead, as each deal makes new copies of the records.
    auto quests = deck->questsInDeck;
    // The seed has to be set again right before the second deal, since the first one has already
    // consumed numbers from the generator.
    platform::Random::SetSeed(99);
    deck->Init();
    std::vector<std::string> second;
    for (const auto& tile : deck->hexesInDeck) second.push_back(tile->nameId);
    EXPECT_EQ(first, second);
    EXPECT_EQ(quests, deck->questsInDeck);
}

TEST_F(DeckTest, AnEmptyOrWeightlessSetDealsNothingAndSaysSo) {
    // Zero and negative weights are both tried, because a set whose sum is not positive leaves no
    // range to draw from. The log is cleared for each weight so that the error of the first pass
    // cannot satisfy the check in the second.
    for (int weight : {0, -1}) {
        SCOPED_TRACE(weight);
        platform::Log::Clear();
        Settings()->freeModeHexes = {UniformTile("dead", SideType::Field, weight)};
        deck->Init();
        EXPECT_TRUE(deck->hexesInDeck.empty());
        EXPECT_EQ(deck->GetCurrentHexData(), nullptr);
        EXPECT_TRUE(platform::Log::Contains("no tile kind can be drawn", platform::LogLevel::Error));
    }
    Settings()->freeModeHexes.clear();
    deck->Init();
    EXPECT_TRUE(deck->hexesInDeck.empty());
}

// --- quests ----------------------------------------------------------------------------------------

TEST_F(DeckTest, QuestsRideOnTiles3_13And23AndRewardTilesKeepTheRhythm) {
    // The spacing is tiles divided by quests, here 30 / 3 = 10, and the first slot is the third
    // tile.
    deck->Init();
    EXPECT_EQ(deck->firstSpaces, 10);
    EXPECT_EQ(QuestPositions(), (std::vector<int>{3, 13, 23}));
    ASSERT_EQ(deck->questsConfigsInDeck.size(), 30u);
    for (int position : {3, 13, 23}) {
        auto* quest = deck->questsConfigsInDeck[static_cast<size_t>(position - 1)].get();
        ASSERT_NE(quest, nullptr);
        const std::string& kind = deck->hexesInDeck[static_cast<size_t>(position - 1)]->nameId;
        EXPECT_EQ(quest, kind == "forest" ? forestQuest : roadQuest);
    }
    EXPECT_EQ(deck->questsConfigsInDeck[0].get(), nullptr);
    // The deck grows to 50 tiles, and the slots go on from 23 with the same spacing to 33 and 43.
    // The next would be 53, past the end. The spacing comes from the start deal and is not worked
    // out again from the larger deck.
    deck->AddHexes(20);
    EXPECT_EQ(QuestPositions(), (std::vector<int>{3, 13, 23, 33, 43}));
}

TEST_F(DeckTest, QuestSlotTable) {
    struct Case {
        int tiles, quests;
        std::vector<int> positions;
    };
    // Positions start at 3 and step by tiles / quests in whole numbers: 12 / 3 = 4 gives 3, 7, 11,
    // and 9 / 3 = 3 gives 3, 6, 9. A spacing below 3 is a case of its own, and zero quests must
    // not reach the division.
    const Case cases[] = {
        {30, 3, {3, 13, 23}}, {12, 3, {3, 7, 11}}, {9, 3, {3, 6, 9}},
        {6, 3, {}},           // spacing 2: never
        {3, 3, {}},           // spacing 1: never
        {2, 3, {3}},          // spacing 0 (fewer tiles than quests): the third tile only
        {10, 0, {}},          // no quests aimed at (must be at least 1): none, and no crash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tiles) + " tiles, " + std::to_string(c.quests) + " quests");
        deck->startHexAmount = c.tiles;
        deck->startQuestsAmount = c.quests;
        deck->Init();
        deck->AddHexes(8);  // reward tiles after the start deal
        std::vector<int> within;
        // Slots among the reward tiles are dropped from the comparison: with 12 tiles and 3
        // quests, position 15 lies beyond the start deal. The exception is the start deal of 2
        // tiles, whose single slot at 3 can exist only once reward tiles arrive.
        for (int p : QuestPositions())
            if (p <= c.tiles || c.tiles < 3) within.push_back(p);
        EXPECT_EQ(within, c.positions);
        // The three lists are read by the same index, so they must stay equally long after dealing
        // and after rewards, including when no quest was placed.
        EXPECT_EQ(deck->questsInDeck.size(), deck->hexesInDeck.size());
        EXPECT_EQ(deck->questsConfigsInDeck.size(), deck->hexesInDeck.size());
    }
}

TEST_F(DeckTest, ATileOfNothingGetsNoQuestEvenOnAQuestSlot) {
    auto* nothing = UniformTile("nothing", SideType::Nothing);
    Settings()->freeModeHexes = {nothing};
    // A quest is filed under Nothing on purpose. Without it the tile would go without a quest
    // merely because its list was missing, and the rule that Nothing never gets one would not be
    // tested.
    deck->quests[SideType::Nothing] = {Quest("impossible", SideType::Nothing)};
    deck->Init();
    EXPECT_TRUE(QuestPositions().empty());
    EXPECT_EQ(SingletonHexCollection::FindRandomQuest(nothing->data, deck->quests), nullptr);
}

TEST_F(DeckTest, CandidateQuestIsAboutARandomRealSide) {
    // Two of the six sides are real, and the choice is made among those two. Were the Nothing
    // sides drawn as well, about two thirds of the calls would return null, yet the count of nulls
    // must be 0 and each quest gets about half of 600.
    auto* mixed = TileKind("mixed", {SideType::Nothing, SideType::Forest, SideType::Nothing, SideType::Road,
                                     SideType::Nothing, SideType::Nothing});
    std::map<chains::QuestHexDataConfig*, int> picked;
    for (int i = 0; i < 600; ++i) ++picked[SingletonHexCollection::FindRandomQuest(mixed->data, deck->quests)];
    EXPECT_EQ(picked.count(nullptr), 0u);
    EXPECT_NEAR(picked[forestQuest], 300, 60);
    EXPECT_NEAR(picked[roadQuest], 300, 60);
    // A side whose kind has no list still takes part in the choice and then yields null, with no
    // second try on the forest side. About half of the 200 calls therefore find nothing.
    deck->quests.erase(SideType::Road);  // no list for that kind: no quest
    int none = 0;
    for (int i = 0; i < 200; ++i) none += SingletonHexCollection::FindRandomQuest(mixed->data, deck->quests) ? 0 : 1;
    EXPECT_NEAR(none, 100, 30);
}

// --- the tile set of a game ------------------------------------------------------------------------

TEST_F(DeckTest, MissionDecksJoinTheGoalsStartDecksOrElsePlayTheFreeSet) {
    auto* lake = UniformTile("lake", SideType::Lake);
    auto* city = UniformTile("city", SideType::City);
    board::GameSettings* settings = Settings();
    settings->currentGameMode = GameStyle::GlobalMapMission;
    settings->currentMissionIndex = 3;
    auto goal = [](std::vector<CellOfWorldDataConfig*> kinds) {
        auto data = std::make_shared<chains::GlobalMissionData>();
        for (auto* k : kinds) data->startDeck->emplace_back(k);
        return data;
    };
    // Start decks are joined in goal order and duplicates stay, so lake appears twice. The goal
    // with an empty deck and the null goal add nothing and do not stop the later ones from being
    // read.
    settings->globalMissionData = board::GameSettings::MissionGoals{goal({lake}), goal({}), nullptr, goal({city, lake})};
    deck->Init();
    ASSERT_EQ(deck->hexesAvailable.size(), 3u);
    EXPECT_EQ(deck->hexesAvailable[0].get(), lake);
    EXPECT_EQ(deck->hexesAvailable[1].get(), city);
    EXPECT_EQ(deck->hexesAvailable[2].get(), lake);

    // When the goals bring no tile kinds at all, the set falls back to freeModeHexes, which the
    // fixture filled with forest and road.
    settings->globalMissionData = board::GameSettings::MissionGoals{goal({})};
    deck->Init();
    ASSERT_EQ(deck->hexesAvailable.size(), 2u);
    EXPECT_EQ(deck->hexesAvailable[0].get(), forest);
}

TEST_F(DeckTest, ResumedFreePlayDealsTheStoredRemainder) {
    PlayerPrefs::SetInt("RemainsNumberHexes", 7);
    deck->Init();
    EXPECT_EQ(deck->hexesInDeck.size(), 7u);
    EXPECT_EQ(deck->startHexAmount, 7);
    // Only free play resumes.
    Settings()->currentGameMode = GameStyle::GlobalMapMission;
    // The size has to be set again because the resumed deal overwrote startHexAmount with 7.
    // Getting 12 tiles shows that a mission goes by the asked size and not by the stored
    // remainder.
    deck->startHexAmount = 12;
    deck->Init();
    EXPECT_EQ(deck->hexesInDeck.size(), 12u);
}

TEST_F(DeckTest, DealsStayWithinTheBoundWhateverTheStoredOrAskedSize) {
    constexpr int32_t kMax = SingletonHexCollection::kMaxHexesLeft;
    struct Case {
        const char* name;
        int32_t asked;               // startHexAmount, as `free N` sets it
        std::optional<int32_t> remains;  // a stored "RemainsNumberHexes"
        bool textRemains;            // the stored value is a text
        size_t dealt;
        bool warned;
    } cases[] = {
        {"ordinary", 30, std::nullopt, false, 30, false},
        {"scripted billions", INT32_MAX, std::nullopt, false, kMax, true},
        {"negative size", -4, std::nullopt, false, 0, true},
        {"stored billions", 30, INT32_MAX, false, kMax, true},
        {"stored negative", 30, -1, false, 0, true},
        {"stored text keeps the designer size", 30, std::nullopt, true, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::Clear();
        // Rows without a stored value need the key to be absent, otherwise they would resume from
        // what an earlier row left behind and ignore the asked size.
        PlayerPrefs::DeleteKey("RemainsNumberHexes");
        if (c.remains) PlayerPrefs::SetInt("RemainsNumberHexes", *c.remains);
        if (c.textRemains) PlayerPrefs::SetString("RemainsNumberHexes", "abc");
        deck->startHexAmount = c.asked;
        deck->Init();
        EXPECT_EQ(deck->hexesInDeck.size(), c.dealt);
        EXPECT_EQ(platform::Log::Count(platform::LogLevel::Warning) > 0, c.warned);
    }
    // Reward tiles cannot grow a full hand past the bound either.
    deck->AddHexes(5);
    // The count relies on the last row of the table, where the unreadable stored text left the
    // designer size of 30 in force. Reordering the rows changes this sum.
    EXPECT_EQ(deck->LeftHexsInDeck(), 30 + 5);
    // Adding INT32_MAX to the 35 tiles left would overflow a 32-bit sum, so the room up to the
    // bound has to be worked out without forming that sum.
    deck->AddHexes(INT32_MAX);
    EXPECT_EQ(deck->LeftHexsInDeck(), kMax);
}

// --- tutorial --------------------------------------------------------------------------------------

TEST_F(DeckTest, TutorialStateComesFromTheStoreAndTheRiverMissionRestartsIt) {
    struct Case {
        std::optional<int> stored;
        int mission;
        bool tutorial;
        std::optional<int> storedAfter;
        int events;
    };
    // With no stored value the tutorial is on, yet Init does not write the key. Mission index 8
    // turns a stored 0 back into 1 and raises the event once, while a stored -1 keeps the tutorial
    // off even there.
    const Case cases[] = {
        {std::nullopt, 0, true, std::nullopt, 0}, {1, 2, true, 1, 0},  {0, 2, false, 0, 0},
        {-1, 2, false, -1, 0},                    {0, 8, true, 1, 1},  {-1, 8, false, -1, 0},
    };
    int events = 0;
    auto token = SingletonHexCollection::UpdateIsTutorialEvent.Subscribe([&] { ++events; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("IsTutorial", *c.stored);
        Settings()->currentMissionIndex = c.mission;
        events = 0;
        deck->Init();
        EXPECT_EQ(deck->isTutorial, c.tutorial);
        EXPECT_EQ(PlayerPrefs::HasKey("IsTutorial"), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(PlayerPrefs::GetInt("IsTutorial"), *c.storedAfter);
        }
        EXPECT_EQ(events, c.events);
    }
    // The event is static and outlives this test, and the handler captures the local counter by
    // reference. Left subscribed, it would write to a dead variable on the next call.
    SingletonHexCollection::UpdateIsTutorialEvent.Unsubscribe(token);
}

TEST_F(DeckTest, ScriptedTutorialDealComesInSetOrderWithItsQuestFirst) {
    auto* lake = UniformTile("lake", SideType::Lake);
    auto* city = UniformTile("city", SideType::City);
    deck->questTutorial = Quest("tutorial quest", SideType::City);
    PlayerPrefs::SetInt("IsTutorial", 1);
    board::GameSettings* settings = Settings();
    settings->currentGameMode = GameStyle::GlobalMapMission;
    settings->currentMissionIndex = 1;
    auto goal = std::make_shared<chains::GlobalMissionData>();
    // The deck size equals the length of this start deck, and city stands in it twice, so a
    // shuffled or weighted deal would hardly reproduce the order expected below.
    for (auto* k : {city, lake, forest, city}) goal->startDeck->emplace_back(k);
    settings->globalMissionData = board::GameSettings::MissionGoals{goal};
    deck->startHexAmount = 4;
    board::UIHexPreview* next = Preview(board::UIHexPreview::HexPreviewType::Next);
    deck->Init();

    ASSERT_TRUE(deck->isTutorial);
    std::vector<std::string> order;
    for (const auto& tile : deck->hexesInDeck) order.push_back(tile->nameId);
    EXPECT_EQ(order, (std::vector<std::string>{"city", "lake", "forest", "city"}));
    // In the scripted deal the flag list has one entry for four tiles. Quest queries for later
    // tiles must therefore treat an index past its end as no quest, which the check on the next
    // tile relies on.
    EXPECT_EQ(deck->questsInDeck, std::vector<bool>{true});
    EXPECT_TRUE(deck->isCurrentHexQuest());
    EXPECT_EQ(deck->GetCurrentHexQuestConfig(), deck->questTutorial.get());
    EXPECT_FALSE(deck->isNextHexQuest());
    EXPECT_FALSE(next->hex->isQuestHex);
    // Once a tile has been used the tutorial quest is no longer offered, and the tutorial moved on.
    screens::Tutorial* running = screens::Tutorial::Instance();
    running->isTutorial = true;
    // The first used tile moves the tutorial from screen 2 to 3. The second one must leave it at
    // 3, so using tiles does not simply count the screens up.
    running->currentScreen = 2;
    deck->ChangeCurrentHexIndex(nullptr);
    EXPECT_FALSE(deck->isCurrentHexQuest());
    EXPECT_EQ(running->currentScreen, 3);
    deck->ChangeCurrentHexIndex(nullptr);
    EXPECT_EQ(running->currentScreen, 3);
}

TEST_F(DeckTest, TutorialAdditionsTable) {
    auto* a = UniformTile("a", SideType::Field);
    auto* b = UniformTile("b", SideType::Lake);
    auto* c = UniformTile("c", SideType::City);
    auto* spare = UniformTile("spare", SideType::River);
    using Op = std::function<void(SingletonHexCollection*)>;
    struct Case {
        const char* name;
        Op op;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"level 1 appends the last kind", [](auto* d) { d->AddLastHexInTutorialLevel1(); }, {"a", "b", "c", "c"}},
        {"level 2 inserts the second-to-last at 1", [](auto* d) { d->AddHexInTutorialLevel2(); }, {"a", "b", "b", "c"}},
        {"level 2 appends the given tile", [spare](auto* d) { d->AddLastHexInTutorialLevel2(spare); },
         {"a", "b", "c", "spare"}},
        {"level 9 inserts the second-to-last at 1", [](auto* d) { d->AddHexInTutorialLevel9(); }, {"a", "b", "b", "c"}},
        {"level 9 inserts the last at 2", [](auto* d) { d->AddLastHexInTutorialLevel9(); }, {"a", "b", "c", "c"}},
    };
    deck->Init();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both lists are rebuilt for each row, since every operation changes the deck and the next
        // row expects to start from a, b, c.
        deck->hexesAvailable = {a, b, c};
        deck->hexesInDeck = {a->data.Copy(), b->data.Copy(), c->data.Copy()};
        k.op(deck);
        std::vector<std::string> order;
        for (const auto& tile : deck->hexesInDeck) order.push_back(tile->nameId);
        EXPECT_EQ(order, k.after);
    }
    // The tutorial reaches them through its events.
    deck->hexesInDeck = {a->data.Copy()};
    screens::Tutorial::AddLastHexInTutorialLevel1Event.Invoke();
    screens::Tutorial::AddLastHexInTutorialLevel2Event.Invoke(spare);
    ASSERT_EQ(deck->hexesInDeck.size(), 3u);
    EXPECT_EQ(deck->hexesInDeck[1]->nameId, "c");
    EXPECT_EQ(deck->hexesInDeck[2]->nameId, "spare");
}

// --- advancing and the top of the deck --------------------------------------------------------------

TEST_F(DeckTest, AConfirmedTileAdvancesTheDeckOnceHoweverOftenItWasDealt) {
    deck->Init();
    // Dealing twice checks that subscriptions do not pile up. With a second handler left in place,
    // one confirmed tile would move currentIndex to 2.
    deck->Init();
    int advanced = 0;
    auto token = SingletonHexCollection::IncreasingCurrentHexIndex.Subscribe([&] { ++advanced; });
    board::BuildingCellDetection::OnNewHexAddedToBoard.Invoke(nullptr);
    EXPECT_EQ(deck->currentIndex, 1);
    EXPECT_EQ(deck->LeftHexsInDeck(), 29);
    EXPECT_EQ(advanced, 1);
    // Stored at once, so that a crash before the next pause resumes with what was left.
    EXPECT_EQ(PlayerPrefs::GetInt("RemainsNumberHexes", -1), 29);
    deck->AddHexes(3);  // a quest reward
    EXPECT_EQ(PlayerPrefs::GetInt("RemainsNumberHexes", -1), 32);
    // In a mission the index still moves, but neither the counting event nor the stored remainder
    // follows. The store stays at 32, so playing a mission does not disturb the free game to be
    // resumed.
    Settings()->currentGameMode = GameStyle::GlobalMapMission;
    board::BuildingCellDetection::OnNewHexAddedToBoard.Invoke(nullptr);
    EXPECT_EQ(deck->currentIndex, 2);
    EXPECT_EQ(advanced, 1);  // only free play counts its tiles
    EXPECT_EQ(PlayerPrefs::GetInt("RemainsNumberHexes", -1), 32);
    chains::Overlay::OnHexWasOverlayed.Invoke(nullptr);  // an overlaid tile was used up too
    EXPECT_EQ(deck->currentIndex, 3);
    SingletonHexCollection::IncreasingCurrentHexIndex.Unsubscribe(token);
}

TEST_F(DeckTest, AnExhaustedDeckYieldsNothingAndRewardTilesBringItBack) {
    deck->startHexAmount = 2;
    board::UIHexPreview* current = Preview(board::UIHexPreview::HexPreviewType::Current);
    board::UIHexPreview* next = Preview(board::UIHexPreview::HexPreviewType::Next);
    auto* counterObject = platform::GameObject::Create("Counter");
    auto* counter = counterObject->AddComponent<board::UIHexesCounter>();
    counter->hexesLeftCounter = counterObject->AddComponent<platform::Text>();
    deck->Init();
    EXPECT_EQ(counter->hexesLeftCounter->text, "2");
    EXPECT_TRUE(current->hex->gameObject()->activeSelf());
    EXPECT_TRUE(next->hex->gameObject()->activeSelf());
    deck->ChangeCurrentHexIndex(nullptr);
    // The pictures are refreshed before they are checked. With one of two tiles used, the current
    // tile is the last one, so the next picture has nothing to show and is hidden.
    deck->UpdateHexUIAndData();
    EXPECT_NE(deck->GetCurrentHexData(), nullptr);
    EXPECT_EQ(deck->GetNextHexData(), nullptr);
    EXPECT_FALSE(next->hex->gameObject()->activeSelf());
    deck->ChangeCurrentHexIndex(nullptr);
    deck->UpdateHexUIAndData();
    EXPECT_EQ(deck->LeftHexsInDeck(), 0);
    EXPECT_EQ(counter->hexesLeftCounter->text, "0");
    EXPECT_EQ(deck->GetCurrentHexData(), nullptr);
    EXPECT_EQ(deck->GetCurentHexDatafromPreview(), nullptr);
    EXPECT_FALSE(deck->isCurrentHexQuest());
    EXPECT_FALSE(deck->isNextHexQuest());
    EXPECT_EQ(deck->GetCurrentHexQuestConfig(), nullptr);
    EXPECT_FALSE(current->hex->gameObject()->activeSelf());
    // With currentIndex equal to the deck's size there is no top tile to replace, so the call must
    // neither write past the end nor add a tile.
    deck->ReplaceTopHex();
    EXPECT_EQ(deck->hexesInDeck.size(), 2u);

    int checked = 0;
    auto token = SingletonHexCollection::CheckingStatusUIHexPreviewCurrentEvent.Subscribe([&] { ++checked; });
    // Used tiles stay in hexesInDeck, so the new one lands at index 2, exactly where currentIndex
    // already points. That gives 3 - 2 = 1 tile left and makes the current picture visible again.
    deck->AddHexes(1);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(deck->LeftHexsInDeck(), 1);
    EXPECT_EQ(counter->hexesLeftCounter->text, "1");
    EXPECT_TRUE(current->hex->gameObject()->activeSelf());
    SingletonHexCollection::CheckingStatusUIHexPreviewCurrentEvent.Unsubscribe(token);
}

TEST_F(DeckTest, PicturesShowTheCurrentAndNextTilesWithTheirQuests) {
    board::UIHexPreview* current = Preview(board::UIHexPreview::HexPreviewType::Current);
    board::UIHexPreview* next = Preview(board::UIHexPreview::HexPreviewType::Next);
    deck->Init();
    EXPECT_EQ(deck->currentHex.get(), current);
    EXPECT_EQ(deck->nextHex.get(), next);
    EXPECT_EQ(current->hex->data->nameId, deck->hexesInDeck[0]->nameId);
    EXPECT_EQ(next->hex->data->nameId, deck->hexesInDeck[1]->nameId);
    EXPECT_EQ(current->hex->hexModel->SideMaterial(board::Side::Left)->type,
              deck->hexesInDeck[0]->GetSideData(board::Side::Left)->type);
    // Tile 3 carries a quest: the next picture shows its badge once tile 1 is laid.
    deck->ChangeCurrentHexIndex(nullptr);
    deck->UpdateHexUIAndData();
    EXPECT_TRUE(next->hex->isQuestHex);
    EXPECT_FALSE(current->hex->isQuestHex);
    deck->ChangeCurrentHexIndex(nullptr);
    deck->UpdateHexUIAndData();
    EXPECT_TRUE(current->hex->isQuestHex);
    EXPECT_EQ(current->hex->startQuestConfig.get(), deck->GetCurrentHexQuestConfig());
    // The tile laid is the picture's record, with the turns the player gave it.
    current->hex->RotateLeftNewHexInFreeGame(2);
    EXPECT_EQ(deck->GetCurentHexDatafromPreview()->currentAngle, 120);
    // The picture turned its own copy: the deck's tiles of that kind are as dealt.
    for (const auto& tile : deck->hexesInDeck) EXPECT_EQ(tile->currentAngle, 0) << tile->nameId;
}

TEST_F(DeckTest, BonusTileOnTopAndOffLeavesTheDeckAsBefore) {
    deck->bonusHexPrefub = UniformTile("bonus", SideType::Bonus);
    deck->Init();
    deck->ChangeCurrentHexIndex(nullptr);
    deck->ChangeCurrentHexIndex(nullptr);  // tile 3, a quest tile, is in hand
    // These copies hold the same tile pointers as the deck, so the later comparison demands the
    // very same tile objects in the same order, not merely equal contents.
    const auto tiles = deck->hexesInDeck;
    const auto flags = deck->questsInDeck;
    const auto configs = deck->questsConfigsInDeck;
    deck->AddBonusHexOnTop();
    EXPECT_EQ(deck->GetCurrentHexData()->nameId, "bonus");
    // The bonus tile goes in at currentIndex 2 and pushes the quest tile to index 3. The flags and
    // quest configs must shift by one as well, otherwise the bonus tile would show the quest of
    // the tile beneath it.
    EXPECT_EQ(deck->GetNextHexData(), tiles[2]);
    EXPECT_FALSE(deck->isCurrentHexQuest());
    EXPECT_TRUE(deck->isNextHexQuest());
    deck->RemoveBonusHexOnTop();
    EXPECT_EQ(deck->hexesInDeck, tiles);
    EXPECT_EQ(deck->questsInDeck, flags);
    EXPECT_EQ(deck->questsConfigsInDeck.size(), configs.size());
    for (size_t i = 0; i < configs.size(); ++i) EXPECT_EQ(deck->questsConfigsInDeck[i].get(), configs[i].get());
}

TEST_F(DeckTest, ReplaceTopHexDrawsUniformlyAndDropsTheQuest) {
    // The weights are far apart to tell the two ways of drawing apart: by weight, light would turn
    // up in fewer than 1 of 400 replacements, while a uniform choice gives about 200.
    auto* heavy = UniformTile("heavy", SideType::City, 1000);
    auto* light = UniformTile("light", SideType::Lake, 1);
    board::UIHexPreview* current = Preview(board::UIHexPreview::HexPreviewType::Current);
    Settings()->freeModeHexes = {heavy, light};
    // Both kinds get a quest, so tile 3 carries one whichever kind is dealt there, and the check
    // that replacing drops it has something to drop.
    deck->quests[SideType::City] = {Quest("city quest", SideType::City)};
    deck->quests[SideType::Lake] = {Quest("lake quest", SideType::Lake)};
    deck->Init();
    deck->ChangeCurrentHexIndex(nullptr);
    deck->ChangeCurrentHexIndex(nullptr);
    deck->UpdateHexUIAndData();
    ASSERT_TRUE(deck->isCurrentHexQuest());
    ASSERT_TRUE(current->hex->isQuestHex);
    int lightCount = 0;
    for (int i = 0; i < 400; ++i) {
        deck->ReplaceTopHex();
        lightCount += deck->GetCurrentHexData()->nameId == "light" ? 1 : 0;
        EXPECT_EQ(current->hex->data->nameId, deck->GetCurrentHexData()->nameId);
        // The picture must show the same kind through a record of its own, so that turning it
        // leaves the deck's tile untouched.
        EXPECT_NE(current->hex->data, deck->GetCurrentHexData());
    }
    EXPECT_NEAR(lightCount, 200, 40);
    EXPECT_FALSE(deck->isCurrentHexQuest());
    EXPECT_FALSE(current->hex->isQuestHex);
    EXPECT_EQ(deck->hexesInDeck.size(), 30u);
}

TEST_F(DeckTest, TutorialReplaceHandsOutTheTutorialTile) {
    auto* replacement = UniformTile("replacement", SideType::River);
    deck->hexToReplaceBonusButton = replacement;
    board::UIHexPreview* current = Preview(board::UIHexPreview::HexPreviewType::Current);
    deck->Init();
    // Set after Init, because Init takes the flag from the stored preference, which the fixture
    // put at 0.
    deck->isTutorial = true;
    deck->ReplaceTopHex();
    EXPECT_EQ(deck->GetCurrentHexData()->nameId, "replacement");
    EXPECT_EQ(current->hex->data->nameId, "replacement");
}

}  // namespace
}  // namespace hexmoor::test

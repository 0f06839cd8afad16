/*
 * Deals the deck of tiles and tracks the one in hand. Init picks the tile set, sizes the deal and
 * has AddHexes fill the deck, by weighted draws or, for a scripted tutorial deal, in the order of
 * the set. The tile list and the two quest lists are read at one shared position, currentIndex;
 * laid tiles stay in the lists and the index moves past them. A tile laid or overlaid on the board
 * reaches OnBoardTileAdded, which advances the index and then redraws the previews and the
 * counter. The bonus and tutorial methods edit the lists near that index or at the end.
 */
#include "board/SingletonHexCollection.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "board/GameSettings.h"
#include "board/BuildingCellDetection.h"
#include "board/HexOfWorld.h"
#include "board/UIHexPreview.h"
#include "board/UIHexesCounter.h"
#include "chains/Overlay.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveDataHex.h"
#include "board/TutorialProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsBatch.h"
#include "platform/ui/Text.h"

namespace hexmoor::board {

using platform::Log;
using platform::PlayerPrefs;
using platform::Random;

namespace {
constexpr std::string_view kIsTutorialKey = persistence::PrefsKeys::IS_TUTORIAL;
constexpr std::string_view kRemainsNumberHexesKey = persistence::PrefsKeys::REMAINS_NUMBER_HEXES;

// Answers null for an index outside the list, so a quest list shorter than the deck reads as "no
// quest". The 64-bit index lets callers pass currentIndex + 1 without overflow.
template <class T>
T* At(const std::vector<platform::Ref<T>>& list, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}
bool FlagAt(const std::vector<bool>& list, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(list.size()) && list[static_cast<size_t>(index)];
}
}  // namespace

// The events are static and hold handlers bound to this object, so they must let go of it before
// it is gone.
SingletonHexCollection::~SingletonHexCollection() { UnsubscribeAll(); }

// Must name the same event and handler pairs as SubscribeToBoard; a pair missing here would be
// subscribed once more with each Init and move the deck twice for one tile.
void SingletonHexCollection::UnsubscribeAll() {
    BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(this, &SingletonHexCollection::OnBoardTileAdded);
    chains::Overlay::OnHexWasOverlayed.Unsubscribe(this, &SingletonHexCollection::OnBoardTileAdded);
    TutorialProgress::AddLastHexInTutorialLevel1Event.Unsubscribe(this, &SingletonHexCollection::AddLastHexInTutorialLevel1);
    TutorialProgress::AddHexInTutorialLevel2Event.Unsubscribe(this, &SingletonHexCollection::AddHexInTutorialLevel2);
    TutorialProgress::AddLastHexInTutorialLevel2Event.Unsubscribe(this, &SingletonHexCollection::AddLastHexInTutorialLevel2);
    TutorialProgress::AddHexInTutorialLevel9Event.Unsubscribe(this, &SingletonHexCollection::AddHexInTutorialLevel9);
    TutorialProgress::AddLastHexInTutorialLevel9Event.Unsubscribe(this, &SingletonHexCollection::AddLastHexInTutorialLevel9);
}

// The order matters: the tile set and the spacing must be ready before the deal, and the previews
// must be found before it because AddHexes already draws on them.
void SingletonHexCollection::Init() {
    isTutorial = PlayerPrefs::GetInt(kIsTutorialKey, 1) > 0;

    GameSettings* settings = GameSettings::Instance();
    // The defaults differ on purpose of the test: with no stored value the line above reads 1 and
    // this one reads 0, so the river mission also stores the flag and raises the event on a first
    // run.
    if (settings && settings->currentMissionIndex == indexFirstLevelWithRiver &&
        PlayerPrefs::GetInt(kIsTutorialKey, 0) == 0) {
        PlayerPrefs::SetInt(kIsTutorialKey, 1);
        isTutorial = true;
        UpdateIsTutorialEvent.Invoke();
    }

    InitStartHexesInDeck();

    BoundStartHexAmount("startHexAmount");
    if (startQuestsAmount < 1)
        Log::Warning("SingletonHexCollection: startQuestsAmount is " + std::to_string(startQuestsAmount) +
                     ", at least 1 is needed; this deal carries no quests");
    // The spacing is taken from the bounded amount, and firstSpaces keeps it as the mark against
    // which AddQuestsInLevel compares its countdown.
    firstSpaces = numberSpacesBetweenQuests = QuestSpacing();

    hexesInDeck.clear();
    questsConfigsInDeck.clear();
    questsInDeck.clear();
    // Must be reset before the deal: AddHexes works out the free room from this index, and an
    // index above 0 makes it treat the tiles as an addition to a running game.
    currentIndex = 0;

    FindPreviews();
    SubscribeToBoard();
    GenerateRandomHexesDeck();
    UpdateHexUIAndData();
}

// Whole tiles per quest, rounded down: 40 tiles and 3 quests give 13. The test also keeps a quest
// amount of 0 from dividing by zero.
int32_t SingletonHexCollection::QuestSpacing() const {
    return startQuestsAmount >= 1 ? startHexAmount / startQuestsAmount : 0;
}

// Free play takes its own set. A mission joins the start decks of its goals in order and keeps
// duplicates, so a kind listed by two goals has two entries and twice the chance to be drawn.
void SingletonHexCollection::InitStartHexesInDeck() {
    hexesAvailable.clear();
    GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    if (settings->currentGameMode == GameStyle::FreeMode) {
        hexesAvailable = settings->freeModeHexes;
        return;
    }
    std::vector<platform::Ref<CellOfWorldDataConfig>> joined;
    for (const auto& goal : settings->globalMissionData.value_or(GameSettings::MissionGoals{})) {
        if (!goal || !goal->startDeck) continue;
        for (const auto& kind : *goal->startDeck) joined.push_back(kind);
    }
    // A mission whose goals bring no tiles falls back to the free play set, so that there is
    // something to draw from.
    hexesAvailable = joined.empty() ? settings->freeModeHexes : std::move(joined);
}

void SingletonHexCollection::GenerateRandomHexesDeck() {
    hexesInDeck = {};
    questsConfigsInDeck = {};
    questsInDeck = {};
    GameSettings* settings = GameSettings::Instance();
    if (settings && settings->currentGameMode == GameStyle::FreeMode && PlayerPrefs::HasKey(kRemainsNumberHexesKey)) {
        // Only the number of tiles is resumed, not their kinds: a stored 17 deals 17 newly drawn
        // tiles. The stored number is bounded again because it did not pass through the check in
        // Init.
        startHexAmount = PlayerPrefs::GetInt(kRemainsNumberHexesKey, startHexAmount);
        BoundStartHexAmount(kRemainsNumberHexesKey);
    }
    AddHexes(startHexAmount);
}

// Clamps rather than refuses, so a game can still start: -5 becomes 0 and 2147483647 becomes
// 10000.
void SingletonHexCollection::BoundStartHexAmount(std::string_view source) {
    if (startHexAmount >= 0 && startHexAmount <= kMaxHexesLeft) return;
    const int32_t bounded = std::clamp(startHexAmount, 0, kMaxHexesLeft);
    Log::Warning("SingletonHexCollection: " + std::string(source) + " asks for " + std::to_string(startHexAmount) +
                 " tiles; the deck holds " + std::to_string(bounded) + " (0 to " + std::to_string(kMaxHexesLeft) + ")");
    startHexAmount = bounded;
}

void SingletonHexCollection::AddHexes(int32_t amount) {
    // Only tiles still in hand count against the limit, not those already laid. With 9990 left, a
    // request for 25 deals 10.
    const int32_t room = std::max(0, kMaxHexesLeft - LeftHexsInDeck());
    if (amount < 0 || amount > room) {
        const int32_t bounded = std::clamp(amount, 0, room);
        Log::Warning("SingletonHexCollection: " + std::to_string(amount) + " tiles asked for the deck, " +
                     std::to_string(bounded) + " dealt: the deck holds at most " + std::to_string(kMaxHexesLeft) +
                     " tiles in hand");
        amount = bounded;
    }
    GameSettings* settings = GameSettings::Instance();
    const int32_t missionIndex = settings ? settings->currentMissionIndex : -1;
    bool reportedEmptySet = false;
    // A deck of thousands holds a few kinds: one record a kind for this deal.
    std::unordered_map<const CellOfWorldDataConfig*, DataPtr> records;
    // The first tile of a kind makes the copy and later ones share it. The map lasts for this call
    // only, so the next deal makes its own copies.
    auto recordOf = [&records](const CellOfWorldDataConfig& kind) {
        DataPtr& record = records[&kind];
        if (!record) record = kind.data.Copy();
        return record;
    };
    for (int32_t i = 0; i < amount; ++i) {
        CellOfWorldDataConfig* random = GetRandomDataConfig();
        // The scripted order applies only when the amount asked for equals the size of the set.
        // Any other amount in a tutorial, such as 1 from a set of 5, is drawn by weight like a
        // normal deal.
        if (isTutorial && static_cast<int64_t>(hexesAvailable.size()) == amount) {
            // The scripted deal of a tutorial mission: the tiles come in the order of the set.
            if (missionIndex == 1 && questsInDeck.empty()) {
                // The empty list makes this happen once per deal. It puts the quest on position 0,
                // and since AddQuestsInLevel adds nothing in a tutorial, that stays the only entry
                // dealt.
                questsInDeck.insert(questsInDeck.begin(), true);
                questsConfigsInDeck.insert(questsConfigsInDeck.begin(), questTutorial);
                UpdateHexUIAndData();
            }
            if (CellOfWorldDataConfig* kind = At(hexesAvailable, i)) hexesInDeck.push_back(recordOf(*kind));
        } else if (random) {
            hexesInDeck.push_back(recordOf(*random));
        } else {
            // Nothing can be drawn from an empty set or one of total weight 0: deal nothing rather
            // than a tile of no kind.
            if (!reportedEmptySet)
                Log::Error("SingletonHexCollection: no tile kind can be drawn (" + std::to_string(hexesAvailable.size()) +
                           " kinds, total weight " + std::to_string(GetSumWeight()) + "); no tile dealt");
            reportedEmptySet = true;
            // Skipping the rest of the pass leaves out the quest slot as well, so outside the
            // tutorial each dealt tile keeps exactly one entry in each quest list.
            continue;
        }
        AddQuestsInLevel(random);
    }
    // Tiles added during a game (quest rewards, a bonus) are part of what a resumed game deals.
    if (currentIndex > 0) StoreRemainsInFreePlay();
    UpdateHexUIAndData();
    CheckingStatusUIHexPreviewCurrentEvent.Invoke();
}

// Negative weights count as 0 and missing kinds are left out, just as in GetHexsConfigDiapasones;
// the two must agree or a draw could fall outside the ranges. The sum is made in 64 bits and then
// capped, so large weights cannot wrap to a negative total.
int32_t SingletonHexCollection::GetSumWeight() const {
    int64_t sum = 0;
    for (const auto& kind : hexesAvailable)
        if (kind) sum += std::max(0, kind->data.weight);
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Lays the weights end to end: 3, 0 and 5 give [0, 3), [3, 3) and [3, 8). A missing kind still
// gets an empty range, which keeps the range index equal to the index in hexesAvailable.
std::vector<std::pair<int32_t, int32_t>> SingletonHexCollection::GetHexsConfigDiapasones() const {
    std::vector<std::pair<int32_t, int32_t>> ranges;
    ranges.reserve(hexesAvailable.size());
    int32_t s = 0;
    for (const auto& kind : hexesAvailable) {
        const int32_t weight = kind ? std::max(0, kind->data.weight) : 0;
        // Compares before adding, so the running end stops at INT32_MAX instead of overflowing.
        const int32_t high = weight > INT32_MAX - s ? INT32_MAX : s + weight;
        ranges.emplace_back(s, high);
        s = high;
    }
    return ranges;
}

// Finds the range that holds the drawn number: with weights 3, 0 and 5, a draw of 3 passes the
// first range and the empty second one and takes the third kind. With a total of 0 every range is
// empty, so none matches and the result is null.
CellOfWorldDataConfig* SingletonHexCollection::GetRandomDataConfig() const {
    const int32_t total = GetSumWeight();
    const int32_t r = total > 0 ? Random::Range(0, total) : 0;
    const auto ranges = GetHexsConfigDiapasones();
    for (size_t k = 0; k < ranges.size(); ++k)
        if (ranges[k].first <= r && r < ranges[k].second) return hexesAvailable[k].get();
    return nullptr;
}

void SingletonHexCollection::AddQuestsInLevel(CellOfWorldDataConfig* randomHex) {
    chains::QuestHexDataConfig* candidate = nullptr;
    // Runs before the tutorial check, so a tutorial deal uses up random numbers here too although
    // the candidate is dropped.
    if (randomHex) candidate = FindRandomQuest(randomHex->data, quests);
    if (isTutorial) return;

    const int32_t c = numberSpacesBetweenQuests;
    numberSpacesBetweenQuests = c - 1;
    // A countdown decides the slot. With 30 tiles and 3 quests the spacing is 10: c is 10, 9, 8
    // for the first three tiles, so the third gets the quest, and after the tenth the count starts
    // again, which gives tiles 3, 13 and 23. A slot whose tile has no candidate stays empty and is
    // not passed on to the next tile.
    const bool slot = startQuestsAmount >= 1 && c == firstSpaces - 2 && candidate;
    questsInDeck.push_back(slot);
    questsConfigsInDeck.push_back(slot ? QuestRef(candidate) : QuestRef());
    if (numberSpacesBetweenQuests == 0) numberSpacesBetweenQuests = QuestSpacing();
}

// Shuffles the six side numbers and takes the first side that shows a real kind, so a kind on four
// of six sides is four times as likely as one on a single side.
chains::QuestHexDataConfig* SingletonHexCollection::FindRandomQuest(
    const CellOfWorldData& hexData, const std::map<HexSideData::SideType, std::vector<QuestRef>>& quests) {
    std::array<int32_t, kSideCount> order{0, 1, 2, 3, 4, 5};
    // A Fisher-Yates shuffle: each place from the last down swaps with a random place up to and
    // including itself, which makes all orders equally likely.
    for (int k = kSideCount - 1; k >= 1; --k) std::swap(order[Random::Range(0, k + 1)], order[k]);

    const HexSideData* questSide = nullptr;
    for (int32_t value : order) {
        const HexSideData* kind = hexData.GetSideData(static_cast<Side>(value));
        if (kind && kind->type != HexSideData::SideType::Nothing) {
            questSide = kind;
            break;
        }
    }
    if (!questSide) return nullptr;
    // The choice of side is final. If its kind has no quests the tile gets none, even where
    // another side's kind has some.
    auto it = quests.find(questSide->type);
    if (it == quests.end() || it->second.empty()) return nullptr;
    return it->second[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(it->second.size())))].get();
}

// Null once the index has passed the last tile; the other readers of the tile in hand use this as
// their test for an exhausted deck.
SingletonHexCollection::DataPtr SingletonHexCollection::GetCurrentHexData() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int32_t>(hexesInDeck.size())) return nullptr;
    return hexesInDeck[static_cast<size_t>(currentIndex)];
}

SingletonHexCollection::DataPtr SingletonHexCollection::GetNextHexData() const {
    // Widened before adding 1 so that the sum cannot overflow.
    const int64_t next = static_cast<int64_t>(currentIndex) + 1;
    if (next < 0 || next >= static_cast<int64_t>(hexesInDeck.size())) return nullptr;
    return hexesInDeck[static_cast<size_t>(next)];
}

bool SingletonHexCollection::isCurrentHexQuest() const {
    if (!GetCurrentHexData()) return false;
    if (!isTutorial) return FlagAt(questsInDeck, currentIndex);
    GameSettings* settings = GameSettings::Instance();
    // In a tutorial only the second mission's opening tile can be a quest: the tiles left equal
    // the start amount before anything is laid, and 5 of 5 drops to 4 of 5 after the first tile.
    if (settings && settings->currentMissionIndex == 1 && LeftHexsInDeck() == startHexAmount)
        return FlagAt(questsInDeck, currentIndex);
    return false;
}

bool SingletonHexCollection::isNextHexQuest() const {
    if (isTutorial || !GetNextHexData()) return false;
    return FlagAt(questsInDeck, static_cast<int64_t>(currentIndex) + 1);
}

// Answers the stored quest even when the tile's flag is off, as after ReplaceTopHex. Ask
// isCurrentHexQuest whether the tile counts as a quest tile.
chains::QuestHexDataConfig* SingletonHexCollection::GetCurrentHexQuestConfig() const {
    if (!GetCurrentHexData()) return nullptr;
    return At(questsConfigsInDeck, currentIndex);
}

chains::QuestHexDataConfig* SingletonHexCollection::GetNextHexQuest() const {
    if (!GetNextHexData()) return nullptr;
    return At(questsConfigsInDeck, static_cast<int64_t>(currentIndex) + 1);
}

// With 30 tiles dealt and an index of 4, 26 are left, the one in hand included. The index can move
// past the end, so the result can be negative and callers should test for 0 or less.
int32_t SingletonHexCollection::LeftHexsInDeck() const {
    return static_cast<int32_t>(hexesInDeck.size()) - currentIndex;
}

void SingletonHexCollection::ChangeCurrentHexIndex(HexOfWorld* hex) {
    const int32_t before = currentIndex;
    // Advances first, so the listeners below and the stored remainder already leave out the tile
    // just laid.
    ++currentIndex;
    GameSettings* settings = GameSettings::Instance();
    if (before == 0 && isTutorial && settings && settings->currentMissionIndex == 1)
        if (TutorialProgress* tutorial = TutorialProgress::Instance()) tutorial->NextScreen();
    // In free play the laid cell gets its free-game save component, which takes the slot number the
    // save hands out on the event.
    if (settings && settings->currentGameMode == GameStyle::FreeMode) {
        // The slot, its counter and the tiles left are committed together.
        platform::PrefsBatch batch(PlayerPrefs::Store());
        // The component must exist before the event is raised, because it takes its slot number
        // from that event.
        if (platform::IsAlive(hex)) hex->gameObject()->AddComponent<persistence::SaveDataHex>();
        IncreasingCurrentHexIndex.Invoke();
        StoreRemainsInFreePlay();
    }
}

void SingletonHexCollection::StoreRemainsInFreePlay() const {
    // Written as the hand changes, not only on pause and quit, so that a game resumed after a crash
    // deals what was left then.
    GameSettings* settings = GameSettings::Instance();
    // Other game modes leave the stored number alone, so playing a mission does not disturb a free
    // game waiting to be resumed.
    if (settings && settings->currentGameMode == GameStyle::FreeMode)
        PlayerPrefs::SetInt(kRemainsNumberHexesKey, LeftHexsInDeck());
}

void SingletonHexCollection::UpdateHexUIAndData(HexOfWorld*) { UpdateHexUIAndData(); }

// Touches the tile list only; a caller that needs the quests to stay in step must shift those
// lists itself. A position beyond the end appends, and a missing kind inserts nothing.
void SingletonHexCollection::InsertTileCopy(size_t position, const CellOfWorldDataConfig* kind) {
    if (!kind) return;
    position = std::min(position, hexesInDeck.size());
    hexesInDeck.insert(hexesInDeck.begin() + static_cast<std::ptrdiff_t>(position), kind->data.Copy());
}

void SingletonHexCollection::AddBonusHexOnTop() {
    if (!bonusHexPrefub) {
        Log::Error("SingletonHexCollection: no bonus tile kind is set, nothing put on top");
        return;
    }
    // The new tile takes the place of the one in hand, and everything from there on moves back by
    // one. At index 4 the bonus sits at 4 and the former tile at 5, with its quest entries shifted
    // alongside. An index past the end is brought back to the end.
    const size_t at = static_cast<size_t>(std::clamp<int64_t>(currentIndex, 0, static_cast<int64_t>(hexesInDeck.size())));
    InsertTileCopy(at, bonusHexPrefub.get());
    // A tutorial deck keeps at most its one quest entry, so its quest lists may be shorter.
    if (at <= questsInDeck.size()) questsInDeck.insert(questsInDeck.begin() + static_cast<std::ptrdiff_t>(at), false);
    if (at <= questsConfigsInDeck.size())
        questsConfigsInDeck.insert(questsConfigsInDeck.begin() + static_cast<std::ptrdiff_t>(at), QuestRef());
    UpdateHexUIAndData();
}

// Removes whatever tile is in hand without checking that it is the bonus, so it must run before
// the index moves on. Each list is tested on its own because a tutorial's quest lists can be
// shorter than the deck.
void SingletonHexCollection::RemoveBonusHexOnTop() {
    if (currentIndex < 0) return;
    const size_t at = static_cast<size_t>(currentIndex);
    if (at < hexesInDeck.size()) hexesInDeck.erase(hexesInDeck.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < questsInDeck.size()) questsInDeck.erase(questsInDeck.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < questsConfigsInDeck.size())
        questsConfigsInDeck.erase(questsConfigsInDeck.begin() + static_cast<std::ptrdiff_t>(at));
    UpdateHexUIAndData();
}

// Repeats the last tile of the set at the end of the deck. The quest lists are not extended, and
// the bounds checks then read the added tile as one without a quest.
void SingletonHexCollection::AddLastHexInTutorialLevel1() {
    if (!hexesAvailable.empty()) InsertTileCopy(hexesInDeck.size(), hexesAvailable.back().get());
    UpdateHexUIAndData();
}

void SingletonHexCollection::AddHexInTutorialLevel2() {
    // Repeats the last but one tile of the set, index 2 in a set of 4. Position 1 counts from the
    // start of the deck, laid tiles included, so it is the tile in hand when exactly one has been
    // laid.
    if (hexesAvailable.size() >= 2) InsertTileCopy(1, hexesAvailable[hexesAvailable.size() - 2].get());
    UpdateHexUIAndData();
}

void SingletonHexCollection::AddLastHexInTutorialLevel2(CellOfWorldDataConfig* lastHex) {
    InsertTileCopy(hexesInDeck.size(), lastHex);
    UpdateHexUIAndData();
}

void SingletonHexCollection::AddHexInTutorialLevel9() {
    if (hexesAvailable.size() >= 2) InsertTileCopy(1, hexesAvailable[hexesAvailable.size() - 2].get());
    UpdateHexUIAndData();
}

void SingletonHexCollection::AddLastHexInTutorialLevel9() {
    // Position 2 also counts from the start of the deck: it is the tile in hand once two have been
    // laid. A shorter deck gets the tile at its end.
    if (!hexesAvailable.empty()) InsertTileCopy(2, hexesAvailable.back().get());
    UpdateHexUIAndData();
}

void SingletonHexCollection::FindPreviews() {
    // This object outlasts a game, so the earlier references are dropped first; otherwise the
    // tests below would keep them and ignore the previews of the new one. The first preview found
    // of each type wins.
    currentHex.Reset();
    nextHex.Reset();
    for (UIHexPreview* preview : platform::FindObjectsOfType<UIHexPreview>()) {
        if (preview->currentType == UIHexPreview::HexPreviewType::Current && !currentHex) currentHex = preview;
        else if (preview->currentType == UIHexPreview::HexPreviewType::Next && !nextHex) nextHex = preview;
    }
    textHexsLeft = platform::FindObjectOfType<UIHexesCounter>();
}

void SingletonHexCollection::SubscribeToBoard() {
    // Removing first keeps each handler subscribed once however often Init runs. The asset lives
    // for the whole run, so the subscriptions do too (until it is unloaded).
    UnsubscribeAll();
    // Laying and overlaying share one handler, so each of them uses up one tile of the deck.
    BuildingCellDetection::OnNewHexAddedToBoard.Subscribe(this, &SingletonHexCollection::OnBoardTileAdded);
    chains::Overlay::OnHexWasOverlayed.Subscribe(this, &SingletonHexCollection::OnBoardTileAdded);
    TutorialProgress::AddLastHexInTutorialLevel1Event.Subscribe(this, &SingletonHexCollection::AddLastHexInTutorialLevel1);
    TutorialProgress::AddHexInTutorialLevel2Event.Subscribe(this, &SingletonHexCollection::AddHexInTutorialLevel2);
    TutorialProgress::AddLastHexInTutorialLevel2Event.Subscribe(this, &SingletonHexCollection::AddLastHexInTutorialLevel2);
    TutorialProgress::AddHexInTutorialLevel9Event.Subscribe(this, &SingletonHexCollection::AddHexInTutorialLevel9);
    TutorialProgress::AddLastHexInTutorialLevel9Event.Subscribe(this, &SingletonHexCollection::AddLastHexInTutorialLevel9);
}

void SingletonHexCollection::OnBoardTileAdded(HexOfWorld* hex) {
    // The index must move before the redraw, or the previews would show the tile that was just
    // laid.
    ChangeCurrentHexIndex(hex);
    UpdateHexUIAndData(hex);
}

void SingletonHexCollection::ShowOnPreview(UIHexPreview* preview, const DataPtr& tile, bool isQuest,
                                           chains::QuestHexDataConfig* quest) {
    HexOfWorld* cell = preview ? preview->hex.get() : nullptr;
    if (!cell) return;
    // Hides the panel and the cell when there is no tile, and brings them back when one is added
    // later, for example by a reward.
    if (platform::GameObject* panel = preview->panel.get()) panel->SetActive(tile != nullptr);
    if (!tile) {
        cell->gameObject()->SetActive(false);
        return;
    }
    cell->gameObject()->SetActive(true);
    cell->ChangeModel(tile, BuildingCellDetection::lastCreatedCellRotation);
    // The same cell shows one tile after another, so the normal state has to be set explicitly to
    // clear a quest left from the tile before.
    if (isQuest) cell->MakeQuestHex(quest);
    else cell->MakeNormalHex();
}

// Draws everything from the present deck state and changes none of the lists, so it can be called
// again after each edit. Missing previews or a missing counter are passed over.
void SingletonHexCollection::UpdateHexUIAndData() {
    ShowOnPreview(currentHex.get(), GetCurrentHexData(), isCurrentHexQuest(), GetCurrentHexQuestConfig());
    ShowOnPreview(nextHex.get(), GetNextHexData(), isNextHexQuest(), GetNextHexQuest());
    if (UIHexesCounter* counter = textHexsLeft.get())
        if (platform::Text* label = counter->hexesLeftCounter.get()) label->text = std::to_string(LeftHexsInDeck());
}

SingletonHexCollection::DataPtr SingletonHexCollection::GetCurentHexDatafromPreview() const {
    // Tested before the picture is read: hiding the cell in ShowOnPreview does not clear its data,
    // so an exhausted deck would otherwise still hand out the last tile.
    if (LeftHexsInDeck() <= 0) return nullptr;
    if (const UIHexPreview* preview = currentHex.get())
        if (const HexOfWorld* cell = preview->hex.get(); cell && cell->data) return cell->data;
    return GetCurrentHexData();
}

// Puts another kind in the place of the tile in hand without moving the index. Both branches check
// the kind and the tile before changing anything, so a failed call leaves deck and picture as they
// were.
void SingletonHexCollection::ReplaceTopHex() {
    HexOfWorld* pictureCell = currentHex ? currentHex->hex.get() : nullptr;
    if (isTutorial) {
        CellOfWorldDataConfig* kind = hexToReplaceBonusButton.get();
        if (!kind || !GetCurrentHexData()) return;
        // Keeps the picture's present rotation, whereas a redraw through UpdateHexUIAndData would
        // use the one held by BuildingCellDetection. Picture and deck are handed separate copies.
        if (pictureCell) pictureCell->ChangeModel(kind->data.Copy(), pictureCell->transform()->rotation());
        hexesInDeck[static_cast<size_t>(currentIndex)] = kind->data.Copy();
    } else {
        // Picks evenly among the entries and ignores their weights, unlike GetRandomDataConfig.
        const int32_t pick = Random::Range(0, static_cast<int32_t>(hexesAvailable.size()));
        CellOfWorldDataConfig* kind = At(hexesAvailable, pick);
        if (!kind || !GetCurrentHexData()) return;
        if (pictureCell) pictureCell->ChangeModel(kind->data.Copy(), pictureCell->transform()->rotation());
        // Replaces the pointer rather than the record's contents, since other tiles of the same
        // deal may share that record.
        hexesInDeck[static_cast<size_t>(currentIndex)] = kind->data.Copy();
        // Clears the flag alone, which is enough for the tile to be treated as normal at the next
        // redraw.
        if (FlagAt(questsInDeck, currentIndex)) questsInDeck[static_cast<size_t>(currentIndex)] = false;
    }
    if (pictureCell) pictureCell->MakeNormalHex();
}

}  // namespace hexmoor::board

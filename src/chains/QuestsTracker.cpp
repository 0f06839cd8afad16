/*
 * Judges open quests and mission goals as the board changes. Follow takes in quest tiles;
 * UpdateQuestScores later writes their scores and keeps in due_ those that may have reached their
 * requirement. A confirmed placement judges the tiles in due_, and RemoveQuestHex closes each one
 * judged. TrackGlobalMissionState counts the goals that are met, apart from the quests except for
 * the completed total, and announces progress or a win. Maps are keyed by raw tile pointers, with
 * a Ref beside them to tell whether the tile is still the same one.
 */
#include "chains/QuestsTracker.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "board/SideHelper.h"
#include "board/SingletonHexCollection.h"
#include "bonuses/UIBonusesPanel.h"
#include "chains/ChainDetection.h"
#include "chains/HexTaskGameUI.h"
#include "chains/Merge.h"
#include "chains/UIChainsScoresTracker.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "board/TutorialProgress.h"

namespace hexmoor::chains {

using board::BuildingCellDetection;
using board::GameSettings;
using board::GameStyle;
using board::HexOfWorld;

namespace {
// False while there is no settings object, so nothing is read from or written to the free game's
// counters then.
bool isFreeMode() {
    GameSettings* settings = GameSettings::Instance();
    return settings && settings->currentGameMode == GameStyle::FreeMode;
}
bool isTutorial() { return board::TutorialProgress::Instance()->isTutorial; }
// An index past the end gives 0, a length that any chain meets.
int32_t Length(const GlobalMissionData& goal, size_t index) {
    return index < goal.chainLengths->size() ? (*goal.chainLengths)[index] : 0;
}
// Mission goals compare numbers of tiles, whereas quests compare GetChainScore. A missing chain
// counts as 0 tiles.
int32_t TileCount(const std::shared_ptr<Chain>& chain) { return chain ? static_cast<int32_t>(chain->size()) : 0; }
}  // namespace

void QuestsTracker::Awake() {
    FindChainDetection();
    Subscribe(true);
    if (isFreeMode()) {
        // A damaged store counts from 0 rather than below it.
        questsComplite = std::max(0, platform::PlayerPrefs::GetInt(persistence::PrefsKeys::QUESTS_COMPLETED_IN_FREE_GAME, 0));
        questsFailed = std::max(0, platform::PlayerPrefs::GetInt(persistence::PrefsKeys::QUESTS_FAILED_IN_FREE_GAME, 0));
    }
}

void QuestsTracker::FindChainDetection() {
    // Looked up again while missing, so the order in which the scene creates the two does not matter.
    if (!chainDetection) chainDetection = platform::FindObjectOfType<ChainDetection>();
}

// Checks the goals once at the start, without waiting for a placement.
void QuestsTracker::Start() { TrackGlobalMissionState(); }

void QuestsTracker::OnDestroy() { Subscribe(false); }

// One list of events serves both directions, so an event added here is also released. A call that
// would not change the state returns early, which prevents double subscription.
void QuestsTracker::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    auto wire = [on, this](auto& event, auto method) {
        if (on) event.Subscribe(this, method);
        else event.Unsubscribe(this, method);
    };
    wire(ChainDetection::OnChainsChanged, &QuestsTracker::ChainWasChanged);
    // The cast picks the overload that takes a tile; the name alone would be ambiguous to the
    // template.
    wire(BuildingCellDetection::OnNewHexAddedToBoard, static_cast<void (QuestsTracker::*)(HexOfWorld*)>(&QuestsTracker::OnNewHexPlaced));
    wire(BuildingCellDetection::OnCurrentHexDestroyed, &QuestsTracker::OnHexDestroyed);
    wire(BuildingCellDetection::OnGhostHexPlaced, &QuestsTracker::OnGhostHexPlaced);
    wire(bonuses::UIBonusesPanel::RemoveHexEvent, &QuestsTracker::OnHexDestroyed);
    wire(bonuses::UIBonusesPanel::CheckingTaskEvent, &QuestsTracker::TrackGlobalMissionState);
    wire(Merge::OnHexCreated, static_cast<void (QuestsTracker::*)(HexOfWorld*)>(&QuestsTracker::OnNewHexPlaced));
    wire(Merge::OnHexDestroyed, &QuestsTracker::OnHexDestroyed);
    wire(UIChainsScoresTracker::GetCurrentScoreAmountEvent, &QuestsTracker::GetCurrentScoreAmount);
    wire(persistence::SaveLoadFreeGame::AddQuestHexInQuestTrackerEvent, &QuestsTracker::AddQuestWhenLoadingFreeGame);
    wire(persistence::SaveLoadFreeGame::UpdateQuestScoreEvent, &QuestsTracker::ChainWasChanged);
    wire(HexOfWorld::UpdateHexTaskUIEvent, &QuestsTracker::UpdateHexTaskUIOf);
}

// --- quests ---

void QuestsTracker::OnGhostHexPlaced(HexOfWorld* hex) {
    // A quest tile is followed from its ghost stage on, so it is scored before the placement is
    // confirmed. Its task entry comes later, in OnNewHexPlaced.
    if (!platform::IsAlive(hex) || !hex->isQuestHex) return;
    Follow(hex);
}

// The address alone is not enough: a new tile may be given the address of a destroyed one. The
// record counts only while its Ref still yields this very tile.
bool QuestsTracker::isFollowed(const HexOfWorld* hex) const {
    auto it = followed_.find(hex);
    return hex && it != followed_.end() && it->second.hex.get() == hex;
}

void QuestsTracker::Follow(HexOfWorld* hex) {
    // A tile is followed once, however often it is announced.
    if (isFollowed(hex)) return;
    // Overwrites a record left under the same address by an earlier tile. The rising number
    // preserves the order of following, which the pointer keys cannot give.
    followed_.insert_or_assign(hex, Followed{platform::Ref<HexOfWorld>(hex), ++followings_});
    questHexes.emplace_back(hex);
    // Forces a first scoring even if no chain changed. The tile also enters due_ at once, because
    // without a score it cannot yet be ruled out.
    unscoredQuests_.emplace_back(hex);
    due_.try_emplace(hex, hex);
}

void QuestsTracker::Unfollow(const HexOfWorld* hex) {
    // Erased before the test, so an entry goes even if the tile is no longer followed.
    due_.erase(hex);
    if (!isFollowed(hex)) return;
    followed_.erase(hex);
    // The cast serves only to build a Ref for the comparison; the tile is not changed.
    auto it = std::find(questHexes.begin(), questHexes.end(), platform::Ref<HexOfWorld>(const_cast<HexOfWorld*>(hex)));
    if (it != questHexes.end()) questHexes.erase(it);
}

void QuestsTracker::OnNewHexPlaced(HexOfWorld* hex) {
    // Judging comes first: a quest closed by this placement has lost isQuestHex by the next line
    // and gets no task entry.
    OnNewHexPlaced();
    if (platform::IsAlive(hex) && hex->isQuestHex && hex->questData && hexTaskGameUI && *hexTaskGameUI) {
        platform::GameObject* container = containerHexTask.get();
        const platform::Vector3 at = container ? container->transform()->position() : platform::Vector3(0.0f);
        platform::GameObject* entry = hexTaskGameUI->Instantiate(at, platform::Quaternion(1, 0, 0, 0));
        if (container) entry->transform()->SetParent(container->transform(), true);
        // Set after parenting, so the entry ends with local scale 1 whatever the new parent did to
        // it.
        entry->transform()->SetLocalScale(platform::Vector3(1.0f));
        if (auto* task = entry->GetComponentInChildren<HexTaskGameUI>(true)) {
            task->Id = hex->questData->questID;
            task->hex = hex;
            // The entry is filed twice, in the full list and under its tile; DropTaskEntries has
            // to keep the two in step.
            hexTasks.emplace_back(task);
            tasksByHex_[hex].emplace_back(task);
        } else {
            platform::Log::Error("QuestsTracker: the task entry template has no HexTaskGameUI");
        }
    }
    // Only the new entry has something to copy: every other follows its own tile's label changes.
    UpdateHexTaskUIOf(hex);
}

// Uses the scores already on the tiles and computes none itself, so the result rests on the last
// run of UpdateQuestScores.
void QuestsTracker::OnNewHexPlaced() {
    TrackGlobalMissionState();
    // A quest below its requirement is left as it is: only those at or above it are judged, in the
    // order they were followed.
    if (due_.empty()) return;
    // Judging a quest erases it from due_ and followed_, so the candidates are copied out before
    // the first one is judged.
    std::vector<std::pair<uint64_t, platform::Ref<HexOfWorld>>> judged;
    for (const auto& [key, ref] : due_)
        if (isFollowed(ref.get())) judged.emplace_back(followed_.at(key).order, ref);
    std::sort(judged.begin(), judged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, ref] : judged) {
        HexOfWorld* hex = ref.get();
        // Tested again for each tile, because listeners to an earlier result may have destroyed it
        // or ended its quest.
        if (!hex || !hex->isQuestHex || !hex->questData) continue;
        // With a requirement of 5, a score of 4 stays open, 5 completes the quest and 6 fails it.
        if (hex->isQuestScoreLowerThenNeed()) continue;
        if (hex->isQuestScoreHigherThenNeed()) QuestFailed(hex);
        else QuestComplite(hex);
    }
}

// A destroyed quest tile counts neither as completed nor as failed. The refresh is requested for
// ordinary tiles too, since their removal can shorten a chain that a quest depends on.
void QuestsTracker::OnHexDestroyed(HexOfWorld* hex) {
    if (isFollowed(hex)) {
        Unfollow(hex);
        DropTaskEntries(hex);
    }
    ChainWasChanged();
}

void QuestsTracker::ChainWasChanged() {
    // An inactive tracker starts no routine and skips the refresh; the touched records stay in the
    // chain lists until a later one takes them.
    if (gameObject() && gameObject()->activeInHierarchy()) StartRoutine(cr_delayBeforeUpdate());
}

platform::Routine QuestsTracker::cr_delayBeforeUpdate() {
    // Neighbour queries and chain updates of this frame must be complete before scores are read.
    co_await platform::NextPhysicsStep{};
    UpdateQuestScores();
}

void QuestsTracker::UpdateQuestScores() {
    FindChainDetection();
    ChainDetection* chains = chainDetection.get();
    if (!chains) return;
    // Only new quests and those on tiles whose chains changed since the last refresh can score
    // differently: the rest keep their labels, so a refresh costs what changed, not every quest.
    std::unordered_map<SideType, ChainList::Touched> touched;
    for (auto& [type, list] : chains->allChains) {
        // Every list is asked, but only those with something to report are kept, so an empty map
        // means that no chain changed.
        ChainList::Touched taken = list.TakeTouched();
        if (taken.all || !taken.ids.empty() || !taken.chains.empty()) touched.emplace(type, std::move(taken));
    }
    std::vector<HexOfWorld*> added;
    // The exchange empties the member while its old content is read, so a new quest is forced
    // through scoring only once.
    for (const auto& ref : std::exchange(unscoredQuests_, {}))
        if (HexOfWorld* hex = ref.get()) added.push_back(hex);
    // Most refreshes follow one that already took this frame's changes.
    if (touched.empty() && added.empty()) return;
    // Reads questData without a test: callers must check it first, as the loop below does by the
    // order of its conditions.
    auto changed = [&](HexOfWorld* hex) {
        if (std::find(added.begin(), added.end(), hex) != added.end()) return true;
        auto of = touched.find(hex->questData->sideType);
        return of != touched.end() && of->second.contains(hex);
    };
    // Looping over a copy keeps the iteration valid even if writing a label leads to a change in
    // questHexes.
    std::vector<HexOfWorld*> snapshot;
    snapshot.reserve(questHexes.size());
    for (const auto& ref : questHexes) snapshot.push_back(ref.get());
    // Each tile's new label would copy every task row again (the rows grow with the open quests):
    // the rows are copied once, when every label is new.
    std::vector<HexOfWorld*> updated;
    copyingTaskRowsLater_ = true;
    // Quest tiles often share a chain: each chain's score is summed once in a refresh (no chain
    // changes while the labels are written).
    std::unordered_map<const Chain*, int> chainScores;
    for (HexOfWorld* hex : snapshot) {
        if (!hex || !hex->isQuestHex || !hex->questData || !changed(hex)) continue;
        // Stays 0 when no chain of the quest's type runs through the tile.
        int score = 0;
        if (const auto chain = chains->FindLongestChainWithHex(hex, hex->questData->sideType)) {
            // For three quest tiles on one chain, the first sums the score and the other two reuse
            // it.
            const auto [known, fresh] = chainScores.try_emplace(chain.get(), 0);
            if (fresh) known->second = chain->GetChainScore();
            score = known->second;
        }
        hex->UpdateQuestScore(score);
        // Membership follows the score both ways: a quest that falls below its requirement after a
        // chain shrinks leaves due_, and it returns when the score recovers.
        if (hex->isQuestScoreLowerThenNeed()) due_.erase(hex);
        else due_.try_emplace(hex, hex);
        updated.push_back(hex);
    }
    // Must be lowered before the loop below, since UpdateHexTaskUIOf returns at once while it is
    // set.
    copyingTaskRowsLater_ = false;
    for (HexOfWorld* hex : updated) UpdateHexTaskUIOf(hex);
}

// The row copies what the tile displays rather than working it out again, so text and colour match
// the label. Without its tile the row keeps its last content, and a missing part is skipped on its
// own.
void QuestsTracker::CopyTaskRow(HexTaskGameUI& task) {
    HexOfWorld* hex = task.hex.get();
    if (!hex) return;
    const platform::TextLabel* label = hex->questText.get();
    if (platform::Text* score = task.score.get(); score && label) {
        score->text = label->text;
        score->color = label->color;
    }
    const platform::SpriteRenderer* icon = hex->questIcon.get();
    if (platform::Image* image = task.questIcon.get(); image && icon) image->sprite = icon->sprite;
}

void QuestsTracker::UpdateHexTaskUI() {
    if (copyingTaskRowsLater_) return;
    for (const auto& ref : hexTasks)
        if (HexTaskGameUI* task = ref.get()) CopyTaskRow(*task);
}

void QuestsTracker::UpdateHexTaskUIOf(HexOfWorld* hex) {
    if (copyingTaskRowsLater_ || !hex) return;
    auto it = tasksByHex_.find(hex);
    if (it == tasksByHex_.end()) return;
    // The index is keyed by address, so each row's own Ref is compared to pass over rows left by
    // an earlier tile at that address.
    for (const auto& ref : it->second)
        if (HexTaskGameUI* task = ref.get(); task && task->hex.get() == hex) CopyTaskRow(*task);
}

void QuestsTracker::QuestComplite(HexOfWorld* hex) {
    if (!platform::IsAlive(hex) || !hex->questData) return;
    if (auto* deck = board::SingletonHexCollection::Instance()) deck->AddHexes(hex->questData->rewardHexesAmount);
    // Raised before the goals are checked, so a goal of completing quests already includes this
    // one.
    questsComplite += 1;
    if (isFreeMode()) platform::PlayerPrefs::SetInt(persistence::PrefsKeys::QUESTS_COMPLETED_IN_FREE_GAME, questsComplite);
    TrackGlobalMissionState();
    // Listeners run while the tile still has its quest flag, label and task entry; RemoveQuestHex
    // clears them afterwards.
    OnQuestWasComplited.Invoke(hex);
    RemoveQuestHex(hex);
}

// Gives no reward and does not recheck the goals, because no goal type reads questsFailed.
void QuestsTracker::QuestFailed(HexOfWorld* hex) {
    if (!platform::IsAlive(hex)) return;
    questsFailed += 1;
    if (isFreeMode()) platform::PlayerPrefs::SetInt(persistence::PrefsKeys::QUESTS_FAILED_IN_FREE_GAME, questsFailed);
    OnQuestWasFailed.Invoke(hex);
    RemoveQuestHex(hex);
}

// The common end of a completed and a failed quest. The tile stays on the board; with isQuestHex
// cleared, later scoring and judging pass it over. The test at the top covers a listener that
// destroyed the tile during the event just before.
void QuestsTracker::RemoveQuestHex(HexOfWorld* hex) {
    if (!platform::IsAlive(hex)) return;
    if (platform::GameObject* badge = hex->questBadge()) badge->SetActive(false);
    if (platform::TextLabel* label = hex->questText.get()) label->text.clear();
    hex->isQuestHex = false;  // the quest record stays on the tile
    Unfollow(hex);
    if (isFreeMode()) DeleteQuestSaveKeyEvent.Invoke(hex);
    DropTaskEntries(hex);
}

void QuestsTracker::DropTaskEntries(const HexOfWorld* hex) {
    tasksByHex_.erase(hex);
    // An entry whose tile is gone is filed under a tile no longer known: the index is built anew.
    bool lostTile = false;
    std::erase_if(hexTasks, [&](const platform::Ref<HexTaskGameUI>& ref) {
        HexTaskGameUI* task = ref.get();
        // Keeps only rows whose own tile is alive and is not the one being dropped. Rows that lost
        // their tile are cleared out in the same sweep.
        if (task && task->hex && task->hex.get() != hex) return false;
        if (task) platform::Destroy(task->gameObject());
        lostTile = lostTile || !task || !task->hex;
        return true;
    });
    if (!lostTile) return;
    tasksByHex_.clear();
    // Entries that survived the sweep have both a live row and a live tile, so neither dereference
    // can meet null.
    for (const auto& ref : hexTasks) tasksByHex_[ref->hex.get()].emplace_back(ref.get());
}

// Takes a loaded tile through the two stages of a placed one: following, then the task entry and
// judging. Following has to come first, because judging looks only at followed tiles.
void QuestsTracker::AddQuestWhenLoadingFreeGame(HexOfWorld* hex) {
    if (!isFreeMode() || !platform::IsAlive(hex)) return;
    Follow(hex);
    OnNewHexPlaced(hex);
}

// Only stores the value; score goals see it at the next TrackGlobalMissionState.
void QuestsTracker::GetCurrentScoreAmount(int32_t score) { currentScoreAmount = score; }

bool QuestsTracker::isAnyQuestAboveRequirement() const {
    // Asked every frame: only the quests that may stand above their requirement are looked at.
    return std::any_of(due_.begin(), due_.end(), [](const auto& entry) {
        const HexOfWorld* hex = entry.second.get();
        return hex && hex->isQuestHex && hex->questData && hex->isQuestScoreHigherThenNeed();
    });
}

// --- missions ---

void QuestsTracker::TrackGlobalMissionState() {
    FindChainDetection();
    GameSettings* settings = GameSettings::Instance();
    if (!settings || settings->currentGameMode != GameStyle::GlobalMapMission || !chainDetection) return;
    // No goal list at all is a mission not set up, not a mission without goals: nothing to win.
    if (!settings->globalMissionData) return;
    // A copy of the list, so handlers of the progress events cannot disturb the loop by replacing
    // or changing the goals.
    const auto goals = *settings->globalMissionData;
    // Counted from zero at each check, so a goal met earlier no longer counts if its chain has
    // since shrunk.
    int completed = 0;
    for (const auto& goal : goals) {
        if (!goal) continue;
        switch (goal->missionType) {
            case GlobalMissionType::BuildChain: buildChainCheck(*goal, completed); break;
            case GlobalMissionType::CompliteQuests: compliteHexQuest(*goal, completed); break;
            case GlobalMissionType::ScorePoints: compliteSetOfScores(*goal, completed); break;
        }
    }
    const int total = static_cast<int>(goals.size());
    if (completed > 0 && completed < total) {
        // Opens the popup only when the count passes the highest one announced. With three goals
        // it opens at 1 and at 2; falling back to 1 and reaching 2 again does not reopen it.
        if (completed > numberСompletedMissions && !isTutorial()) {
            OpenPopupGlobalMissionsEvent.Invoke();
            numberСompletedMissions = completed;
        }
    }
    // An empty goal list gives 0 == 0 and is won at once. The block runs at every check that finds
    // all goals met, so handlers may hear of the win more than once. The unlocked level is saved
    // before they are told.
    if (completed == total) {
        SaveLevelIndex();
        IsMissionCompletedEvent.Invoke(true);
        if (isTutorial()) TutorialScreenManagement();
        else OpenPopupGlobalMissionsWhenWinningEvent.Invoke();
    }
}

// The flags are tested in the same order as in MissionGoalRows::Fill, so the check and the
// counters shown agree on the kind of goal.
void QuestsTracker::buildChainCheck(GlobalMissionData& goal, int& completed) {
    if (goal.isMultipleChains) BuildMultipleConnectedChains(goal, completed);
    else if (!goal.isMultipleChainsWithoutRoads) BuildOnlyOneChain(goal, completed);
    else BuildTwoChain(goal, completed);
}

void QuestsTracker::BuildOnlyOneChain(GlobalMissionData& goal, int& completed) {
    if (goal.sideType->empty()) {
        platform::Log::Warning("Incorrect elements count for mission: " + goal.questDescription);
        return;
    }
    ChainPtr chain = chainDetection->FindLongestChainBySideType(goal.sideType->front());
    // Without a chain or a required length no progress is reported and the goal stays unmet.
    if (!chain || goal.chainLengths->empty()) return;
    OnGlobalQuestConditionChainProgress.Invoke(0, TileCount(chain), Length(goal, 0), &goal);
    // Reaching the length is enough, unlike a quest's exact score: with 8 required, chains of 8
    // and of 11 both count.
    if (TileCount(chain) >= Length(goal, 0)) completed += 1;
}

// The longest chain is held against the first length and the runner-up against the second, so the
// larger requirement has to stand first. Lengths 6 and 4 accept chains of 7 and 5, while 4 and 6
// reject them because 5 is below 6.
void QuestsTracker::BuildTwoChain(GlobalMissionData& goal, int& completed) {
    if (goal.sideType->empty() || goal.chainLengths->size() < 2) return;
    const SideType type = goal.sideType->front();
    // A joined chain leaves one of its parts in the list: that part is no second chain.
    const auto [longest, secondLongest] = chainDetection->FindTwoLongestDistinctChainsBySideType(type);
    const int32_t first = TileCount(longest);
    const int32_t second = TileCount(secondLongest);
    OnGlobalQuestConditionChainProgress.Invoke(0, first, Length(goal, 0), &goal);
    OnGlobalQuestConditionChainProgress.Invoke(1, second, Length(goal, 1), &goal);
    if (first >= Length(goal, 0) && second >= Length(goal, 1)) completed += 1;
}

// Both goal lists are read in the same order: first city at 0, road at 1, second city at 2. The
// search goes through the roads that are long enough, looks at the neighbours of their tiles and
// lets FindChainNearTheRoad accept or refuse a city. Each nested loop tests for both cities, so
// the search stops as soon as they are set.
void QuestsTracker::BuildMultipleConnectedChains(GlobalMissionData& goal, int& completed) {
    if (goal.sideType->size() < 3) {
        platform::Log::Warning("Incorrect elements count for mission: " + goal.questDescription);
        return;
    }
    const SideType cityA = (*goal.sideType)[0];
    const SideType roadType = (*goal.sideType)[1];
    const SideType cityB = (*goal.sideType)[2];
    const auto* roads = chainDetection->ChainsOf(roadType);
    if (!roads || roads->empty()) return;
    ChainPtr firstCity;
    ChainPtr secondCity;
    ChainPtr lastRoad;
    if (!isDataHaveEnoughtElements(goal, 3)) {
        platform::Log::Warning("Incorrect elements count for mission: " + goal.questDescription);
        return;
    }
    // A copy of the list: progress handlers run inside the loop, and a change to the tracker's
    // chains must not break the iteration.
    const auto snapshot = roads->chains();
    for (const ChainPtr& road : snapshot) {
        if (firstCity && secondCity) break;
        if (!isRaodHasEnoughtHexesInChain(road, goal)) continue;
        lastRoad = road;
        UpdateChainsLenght(firstCity, secondCity, road, goal);
        for (const auto& member : road->chain) {
            if (firstCity && secondCity) break;
            HexOfWorld* tile = member.get();
            if (!tile) continue;
            for (const auto& [side, neighbourRef] : tile->neightbours) {
                if (firstCity && secondCity) break;
                HexOfWorld* neighbour = neighbourRef.get();
                if (!neighbour || !neighbour->data) continue;
                // What counts is the side the neighbour turns towards this road tile. A city
                // elsewhere on the neighbour does not touch the road.
                const board::HexSideData* facing = neighbour->data->GetSideData(board::SideHelper::GetAdjacedSide(side));
                if (!facing) continue;
                // If both cities have the same type, a match reaches the second branch only once
                // the first city is set.
                if (facing->type == cityA && !firstCity) {
                    FindChainNearTheRoad(0, neighbour, goal, firstCity, secondCity);
                    UpdateChainsLenght(firstCity, secondCity, road, goal);
                } else if (facing->type == cityB && !secondCity) {
                    FindChainNearTheRoad(2, neighbour, goal, secondCity, firstCity);
                    UpdateChainsLenght(firstCity, secondCity, road, goal);
                }
            }
        }
    }
    if (isAllSizesCorrect(goal, firstCity, secondCity, lastRoad)) completed += 1;
}

// The index picks both the side type and the required length, so it is 0 or 2 for a city. A
// refused chain leaves cityToSet as it was, and a later neighbour can still fill it: with 5
// required, a chain of 4 is passed over.
void QuestsTracker::FindChainNearTheRoad(int index, HexOfWorld* neighbour, GlobalMissionData& goal, ChainPtr& cityToSet,
                                         const ChainPtr& cityToCompare) {
    if (static_cast<size_t>(index) >= goal.sideType->size()) return;
    ChainPtr chain = chainDetection->FindLongestChainWithHex(neighbour, (*goal.sideType)[static_cast<size_t>(index)]);
    if (!chain) return;
    // One chain cannot be both cities, nor can a part of it that a join left in the list.
    if (cityToCompare && chain->isSameChainAs(*cityToCompare)) return;
    if (TileCount(chain) >= Length(goal, static_cast<size_t>(index))) cityToSet = chain;
}

void QuestsTracker::UpdateChainsLenght(const ChainPtr& firstCity, const ChainPtr& secondCity, const ChainPtr& road,
                                       GlobalMissionData& goal) {
    // Called several times in one search, so it returns early when nobody listens. Parts not found
    // yet are left out rather than reported as 0.
    if (!OnGlobalQuestConditionChainProgress.HasListeners()) return;
    if (firstCity) OnGlobalQuestConditionChainProgress.Invoke(0, TileCount(firstCity), Length(goal, 0), &goal);
    if (road) OnGlobalQuestConditionChainProgress.Invoke(1, TileCount(road), Length(goal, 1), &goal);
    if (secondCity) OnGlobalQuestConditionChainProgress.Invoke(2, TileCount(secondCity), Length(goal, 2), &goal);
}

bool QuestsTracker::isDataHaveEnoughtElements(const GlobalMissionData& goal, size_t minimum) const {
    return goal.chainLengths->size() >= minimum && goal.sideType->size() >= minimum;
}

bool QuestsTracker::isRaodHasEnoughtHexesInChain(const ChainPtr& road, const GlobalMissionData& goal) const {
    return road && TileCount(road) >= Length(goal, 1);
}

// A null city or road fails the test, which covers a search that ended without finding all three
// parts.
bool QuestsTracker::isAllSizesCorrect(const GlobalMissionData& goal, const ChainPtr& firstCity,
                                      const ChainPtr& secondCity, const ChainPtr& road) const {
    return firstCity && secondCity && road && TileCount(firstCity) >= Length(goal, 0) &&
           TileCount(road) >= Length(goal, 1) && TileCount(secondCity) >= Length(goal, 2);
}

void QuestsTracker::compliteHexQuest(GlobalMissionData& goal, int& completed) {
    if (goal.missionType != GlobalMissionType::CompliteQuests) return;
    if (questsComplite >= goal.questsAmount) completed += 1;
    // Reported at every check, met or not, so the counter shown can go past the requirement, such
    // as 4 of 3.
    OnGlobalQuestConditionQuestCompliteProgress.Invoke(questsComplite, &goal);
}

void QuestsTracker::compliteSetOfScores(GlobalMissionData& goal, int& completed) {
    if (goal.missionType != GlobalMissionType::ScorePoints) return;
    // Compares the last score received through GetCurrentScoreAmount, which is not fetched afresh
    // here.
    if (currentScoreAmount >= goal.scoresAmount) completed += 1;
    OnGlobalQuestConditionQuestScoreProgress.Invoke(currentScoreAmount, &goal);
}

void QuestsTracker::SaveLevelIndex() {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    const int32_t i = settings->currentMissionIndex;
    const int32_t missions = static_cast<int32_t>(settings->allGlobalMapMissions.size());
    // Writes only when the stored value is below i + 2, so replaying an early level never lowers
    // it. With five missions, winning index 1 stores 3 if the value was at most 2; winning index
    // 4, the last, stores nothing.
    if (i + 1 <= missions - 1 && platform::PlayerPrefs::GetInt(persistence::PrefsKeys::LEVELS_UNLOCKED, 0) <= i + 1)
        platform::PlayerPrefs::SetInt(persistence::PrefsKeys::LEVELS_UNLOCKED, i + 2);
}

void QuestsTracker::TutorialScreenManagement() {
    GameSettings* settings = GameSettings::Instance();
    board::TutorialProgress* tutorial = board::TutorialProgress::Instance();
    // The win block can run at several checks, so this flag lets the tutorial move on just once.
    if (!settings || tutorialLevelWon_) return;
    tutorialLevelWon_ = true;
    const int32_t mission = settings->currentMissionIndex;
    // At index 0 the screen advances only from the one named here; on any other screen it is left
    // alone.
    if (mission == 0) {
        // The chain test that follows shows the lesson's last screen.
        if (tutorial->currentScreen == tutorial->screenIndexBeforeMistakeInLevel1) tutorial->NextScreen();
    } else if (mission == 1 || mission == tutorial->indexFirstLevelWithRiver) {
        // A level can be won from any of its lessons, not only from the last two: it always ends on
        // the screen with the end button.
        tutorial->ShowLevelEndScreen();
    }
}

}  // namespace hexmoor::chains

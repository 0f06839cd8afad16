#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/HexOfWorld.h"
#include "chains/Chain.h"
#include "chains/GlobalMissionData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace hexmoor::chains {

class ChainDetection;
class HexTaskGameUI;

// Follows the quest tiles on the board (their scores, completion with reward tiles, failure, the task
// panel) and the goals of the current map mission (progress, the popup, victory). The scene creates
// it after the chain tracker and the score panel: handlers run in subscription order, and a
// confirmation must be paid before the score goals are tested.
class QuestsTracker : public platform::Component {
public:
    using HexOfWorld = board::HexOfWorld;
    using ChainPtr = std::shared_ptr<Chain>;

    // --- quests ---
    // The quest tiles followed, in the order they were added.
    std::vector<platform::Ref<HexOfWorld>> questHexes;
    // The task panel entries, in the order they were created; each mirrors its own quest tile.
    std::vector<platform::Ref<HexTaskGameUI>> hexTasks;
    // The task panel: entries are created as its children.
    platform::Ref<platform::GameObject> containerHexTask;
    // Template of a task entry (its root carries a HexTaskGameUI).
    std::shared_ptr<const platform::Template> hexTaskGameUI;
    platform::Ref<ChainDetection> chainDetection;
    // Quests completed and failed in this game (a resumed free game goes on counting from its store).
    int32_t questsComplite = 0;
    int32_t questsFailed = 0;
    // The player's running score, as the score panel reports it.
    int32_t currentScoreAmount = 0;

    // --- missions ---
    // The highest number of goals met at once that has opened the popup in this game.
    int32_t numberСompletedMissions = 0;

    // A quest was completed (before the tile stops being a quest tile).
    static inline platform::Event<HexOfWorld*> OnQuestWasComplited;
    static inline platform::Event<HexOfWorld*> OnQuestWasFailed;
    // In free play, a tile stopped being a quest tile.
    static inline platform::Event<HexOfWorld*> DeleteQuestSaveKeyEvent;

    // Chain goals: index of the chain in the goal (0, 1 or 2), its tile count, the count required.
    static inline platform::Event<int32_t, int32_t, int32_t, GlobalMissionData*> OnGlobalQuestConditionChainProgress;
    // Quest goals: quests completed.
    static inline platform::Event<int32_t, GlobalMissionData*> OnGlobalQuestConditionQuestCompliteProgress;
    // Score goals: the running score.
    static inline platform::Event<int32_t, GlobalMissionData*> OnGlobalQuestConditionQuestScoreProgress;
    // More goals are met than ever before in this game, but not all.
    static inline platform::Event<> OpenPopupGlobalMissionsEvent;
    // All goals are met (always true).
    static inline platform::Event<bool> IsMissionCompletedEvent;
    // All goals are met, outside the tutorial.
    static inline platform::Event<> OpenPopupGlobalMissionsWhenWinningEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- quests ---
    void OnGhostHexPlaced(HexOfWorld* hex);
    // A tile was confirmed (or created by a merge): evaluation, then a task entry for a quest tile.
    void OnNewHexPlaced(HexOfWorld* hex);
    // The evaluation alone: mission goals, then every quest.
    void OnNewHexPlaced();
    void OnHexDestroyed(HexOfWorld* hex);
    void ChainWasChanged();
    // Sets every followed quest tile's score to the score of its chain (the delayed update's pass).
    void UpdateQuestScores();
    // Copies every task entry from its tile's label, or the entries of one tile.
    void UpdateHexTaskUI();
    void UpdateHexTaskUIOf(HexOfWorld* hex);
    void QuestComplite(HexOfWorld* hex);
    void QuestFailed(HexOfWorld* hex);
    void RemoveQuestHex(HexOfWorld* hex);
    void AddQuestWhenLoadingFreeGame(HexOfWorld* hex);
    void GetCurrentScoreAmount(int32_t score);
    // A confirmation now would fail a quest: a followed quest's score is above its requirement.
    bool isAnyQuestAboveRequirement() const;

    // --- missions ---
    void TrackGlobalMissionState();
    void buildChainCheck(GlobalMissionData& goal, int& completed);
    void BuildOnlyOneChain(GlobalMissionData& goal, int& completed);
    void BuildTwoChain(GlobalMissionData& goal, int& completed);
    void BuildMultipleConnectedChains(GlobalMissionData& goal, int& completed);
    void compliteHexQuest(GlobalMissionData& goal, int& completed);
    void compliteSetOfScores(GlobalMissionData& goal, int& completed);
    void FindChainNearTheRoad(int index, HexOfWorld* neighbour, GlobalMissionData& goal, ChainPtr& cityToSet,
                              const ChainPtr& cityToCompare);
    void UpdateChainsLenght(const ChainPtr& firstCity, const ChainPtr& secondCity, const ChainPtr& road,
                            GlobalMissionData& goal);
    bool isDataHaveEnoughtElements(const GlobalMissionData& goal, size_t minimum) const;
    bool isRaodHasEnoughtHexesInChain(const ChainPtr& road, const GlobalMissionData& goal) const;
    bool isAllSizesCorrect(const GlobalMissionData& goal, const ChainPtr& firstCity, const ChainPtr& secondCity,
                           const ChainPtr& road) const;
    void SaveLevelIndex();
    void TutorialScreenManagement();

private:
    platform::Routine cr_delayBeforeUpdate();
    // Destroys the task entry of a quest tile (and entries whose tile is gone).
    void DropTaskEntries(const HexOfWorld* hex);
    void FindChainDetection();
    void Subscribe(bool on);
    bool subscribed_ = false;
    // The tutorial's step at a won level is taken once per level, though every later goal check
    // (a quest completed by the winning tile) finds the goals met again.
    bool tutorialLevelWon_ = false;
    // Set while every quest score is refreshed: the task rows are copied once, at the end.
    bool copyingTaskRowsLater_ = false;
    // Quests followed since the last score refresh: scored then whatever their chains did.
    std::vector<platform::Ref<HexOfWorld>> unscoredQuests_;
    // The followed quests not below their requirement at their last score, and those not scored yet:
    // a confirmation judges, and the Place button warns of, none but these.
    std::unordered_map<const HexOfWorld*, platform::Ref<HexOfWorld>> due_;
    void Follow(HexOfWorld* hex);
    void Unfollow(const HexOfWorld* hex);
    bool isFollowed(const HexOfWorld* hex) const;
    // The followed tiles (questHexes) with the order in which each was followed, which is their
    // order in questHexes.
    struct Followed {
        platform::Ref<HexOfWorld> hex;
        uint64_t order = 0;
    };
    std::unordered_map<const HexOfWorld*, Followed> followed_;
    uint64_t followings_ = 0;
    // The task entries of each tile, as hexTasks holds them.
    std::unordered_map<const HexOfWorld*, std::vector<platform::Ref<HexTaskGameUI>>> tasksByHex_;
    static void CopyTaskRow(HexTaskGameUI& task);
};

}  // namespace hexmoor::chains

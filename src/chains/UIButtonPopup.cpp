/*
 * Runs the mission goals popup of the global map mode: a button that folds a panel of goal rows in
 * and out, and rows whose counters and icons follow the quest events. Awake fills the rows and
 * subscribes, or switches the object off in other game modes; Start then decides whether the panel
 * begins open. A progress event goes through RefreshRowOf, which finds the goal's row and calls
 * the matching text update, and that sets the localization token and the icon. Rows and goals are
 * matched by index. Winning plays particles and opens the panel after a delay, with a possible
 * store review request before it.
 */
#include "chains/UIButtonPopup.h"

#include "board/GameSettings.h"
#include "chains/QuestsTracker.h"
#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/localization/Localization.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "board/TutorialProgress.h"
#include "services/review/StoreReview.h"

namespace hexmoor::chains {

using board::GameSettings;
using persistence::PrefsKeys;
using platform::Localization;
using platform::PlayerPrefs;

// Null without settings or mission data, so callers check it. They ask again at each use and don't
// keep the pointer.
const MissionGoalRows::Goals* UIButtonPopup::Goals() const {
    auto* settings = GameSettings::Instance();
    return settings && settings->globalMissionData ? &*settings->globalMissionData : nullptr;
}

void UIButtonPopup::Awake() {
    if (winParticle) winParticle->Stop(true);
    // Chain events report one chain at a time, so the amounts of the others are remembered here,
    // starting from zero.
    lastAmount = {0, 0, 0};
    if (!button) button = GetComponent<platform::Button>();
    auto* settings = GameSettings::Instance();
    // In other modes the object goes off without subscribing, and subscribed_ stays false, which
    // also stops Start from opening the panel.
    if (!settings || settings->currentGameMode != board::GameStyle::GlobalMapMission) {
        if (content) content->SetActive(false);
        gameObject()->SetActive(false);
        return;
    }
    MissionGoalRows::Fill(missionsDatas, Goals(), lastAmount);
    MissionGoalRows::SetTitle(titleMissionLocalization, settings->currentMissionIndex);
    // Keeps the panel closed until Start makes the choice.
    if (content) content->SetActive(false);
    gameObject()->SetActive(true);
    Subscribe(true);
}

void UIButtonPopup::Start() {
    auto* settings = GameSettings::Instance();
    if (!subscribed_ || !content || !settings) return;
    // Tutorial levels explain their goals themselves; every other level begins with its goals shown.
    content->SetActive(!settings->isLevelWithTutorial(settings->currentMissionIndex));
}

void UIButtonPopup::OnDestroy() {
    Subscribe(false);
    // Aimed at the winning sequence, which has this object as its target and may still be waiting
    // out its delay.
    platform::TweenManager::Kill(this);
}

void UIButtonPopup::Subscribe(bool on) {
    // Makes a repeated call harmless: OnDestroy can unsubscribe even when Awake left early and
    // nothing was subscribed. An event added to one branch below needs its counterpart in the
    // other.
    if (on == subscribed_) return;
    subscribed_ = on;
    if (on) {
        if (button) button->onClick.Subscribe(this, &UIButtonPopup::OnButtonClick);
        QuestsTracker::OnGlobalQuestConditionChainProgress.Subscribe(this, &UIButtonPopup::OnGlobalQuestConditionChange);
        QuestsTracker::OnGlobalQuestConditionQuestCompliteProgress.Subscribe(
            this, &UIButtonPopup::OnGlobalQuestConditionChangeMiniQuests);
        QuestsTracker::OnGlobalQuestConditionQuestScoreProgress.Subscribe(this, &UIButtonPopup::OnGlobalQuestConditionChangeScore);
        QuestsTracker::OpenPopupGlobalMissionsWhenWinningEvent.Subscribe(this, &UIButtonPopup::OpenPopupGlobalMissionsWhenWinning);
        board::TutorialProgress::OpenPopupGlobalMissionsWhenWinningEvent.Subscribe(this, &UIButtonPopup::OpenPopupGlobalMissionsWhenWinning);
        QuestsTracker::OpenPopupGlobalMissionsEvent.Subscribe(this, &UIButtonPopup::OpenPopupGlobalMissions);
    } else {
        if (button) button->onClick.Unsubscribe(this, &UIButtonPopup::OnButtonClick);
        QuestsTracker::OnGlobalQuestConditionChainProgress.Unsubscribe(this, &UIButtonPopup::OnGlobalQuestConditionChange);
        QuestsTracker::OnGlobalQuestConditionQuestCompliteProgress.Unsubscribe(
            this, &UIButtonPopup::OnGlobalQuestConditionChangeMiniQuests);
        QuestsTracker::OnGlobalQuestConditionQuestScoreProgress.Unsubscribe(this, &UIButtonPopup::OnGlobalQuestConditionChangeScore);
        QuestsTracker::OpenPopupGlobalMissionsWhenWinningEvent.Unsubscribe(this, &UIButtonPopup::OpenPopupGlobalMissionsWhenWinning);
        board::TutorialProgress::OpenPopupGlobalMissionsWhenWinningEvent.Unsubscribe(this, &UIButtonPopup::OpenPopupGlobalMissionsWhenWinning);
        QuestsTracker::OpenPopupGlobalMissionsEvent.Unsubscribe(this, &UIButtonPopup::OpenPopupGlobalMissions);
    }
}

void UIButtonPopup::ShowRowsWithGoals() {
    const auto* goals = Goals();
    // A row is shown if a goal exists at its index. With three rows and two goals, the third row
    // is hidden; without goals all of them are.
    for (size_t i = 0; i < missionsDatas.size(); ++i)
        MissionGoalRows::SetRowShown(missionsDatas[i], goals && i < goals->size() && (*goals)[i]);
}

// Finds the row by the goal's identity, not by its text or id, and ignores an event whose kind
// doesn't fit the goal's type. The null check comes before any call of write, so the callbacks
// below may read the goal freely.
void UIButtonPopup::RefreshRowOf(const GlobalMissionData* goal, GlobalMissionType kind,
                                 const std::function<void(size_t)>& write) {
    const auto* goals = Goals();
    if (!goals || !goal) return;
    for (size_t i = 0; i < missionsDatas.size() && i < goals->size(); ++i)
        if ((*goals)[i].get() == goal && goal->missionType == kind) {
            MissionGoalRows::SetPhrase(missionsDatas[i], *goal);
            write(i);
        }
    ShowRowsWithGoals();
}

// Chain events bring the required length with them, along with the index of the chain they speak
// of; the two handlers below take the required amount from the goal.
void UIButtonPopup::OnGlobalQuestConditionChange(int32_t index, int32_t current, int32_t required, GlobalMissionData* goal) {
    RefreshRowOf(goal, GlobalMissionType::BuildChain, [&](size_t i) { BuildChainTextUpdate(i, index, current, required); });
}

void UIButtonPopup::OnGlobalQuestConditionChangeMiniQuests(int32_t current, GlobalMissionData* goal) {
    RefreshRowOf(goal, GlobalMissionType::CompliteQuests,
                 [&](size_t i) { QuestsCompiteTextUpdate(i, current, goal->questsAmount); });
}

void UIButtonPopup::OnGlobalQuestConditionChangeScore(int32_t current, GlobalMissionData* goal) {
    RefreshRowOf(goal, GlobalMissionType::ScorePoints,
                 [&](size_t i) { QuestsCompiteTextUpdate(i, current, goal->scoresAmount); });
}

void UIButtonPopup::BuildChainTextUpdate(size_t i, int32_t index, int32_t current, int32_t required) {
    const auto* goals = Goals();
    if (!goals || i >= goals->size() || !(*goals)[i]) return;
    const GlobalMissionData& goal = *(*goals)[i];
    const std::string& id = goal.missionID;
    // The index addresses lastAmount, which has three places. One outside 0 to 2 leaves the
    // remembered amounts alone, and the text is then written from them unchanged.
    const bool inRange = index >= 0 && index < 3;
    if (goal.isMultipleChains) {
        if (inRange) lastAmount[static_cast<size_t>(index)] = current;
        // One token carries the counters of the connected chains together, so it is built from the
        // remembered amounts and not just from the one that changed.
        Localization::SetToken(id, MissionGoalRows::ConnectedCounters(goal, lastAmount));
    } else if (goal.isMultipleChainsWithoutRoads) {
        if (inRange) lastAmount[static_cast<size_t>(index)] = current;
        // Two chains are shown under two tokens, the mission id and the id with "_1". If chain 0
        // stands at 2 and an event reports 4 for chain 1, the amounts become 2 and 4, and both
        // tokens are written again.
        Localization::SetToken(id, MissionGoalRows::Counter(lastAmount[0], MissionGoalRows::Length(goal, 0)));
        Localization::SetToken(id + "_1", MissionGoalRows::Counter(lastAmount[1], MissionGoalRows::Length(goal, 1)));
    } else {
        Localization::SetToken(id, MissionGoalRows::Counter(current, required));
    }
    SetIcon(i, current >= required);
}

// Serves both completed quests and score, which have a single counter. At 3 of 5 the row keeps its
// normal icon; at 5 of 5 it gets the completed one.
void UIButtonPopup::QuestsCompiteTextUpdate(size_t i, int32_t current, int32_t required) {
    const auto* goals = Goals();
    if (!goals || i >= goals->size() || !(*goals)[i]) return;
    Localization::SetToken((*goals)[i]->missionID, MissionGoalRows::Counter(current, required));
    SetIcon(i, current >= required);
}

// Expects a goal at index i that is not null; both callers have checked that. The icon is set in
// both directions, so an amount that falls below the requirement brings the normal icon back.
void UIButtonPopup::SetIcon(size_t i, bool reached) {
    const auto* goals = Goals();
    if (i >= missionsDatas.size() || !missionsDatas[i].missionIcon || !goals || i >= goals->size()) return;
    const GlobalMissionData& goal = *(*goals)[i];
    missionsDatas[i].missionIcon->sprite = reached ? goal.missionIconCompleted : goal.missionIcon;
}

void UIButtonPopup::OnButtonClick() {
    if (content) content->SetActive(!content->activeSelf());
}

void UIButtonPopup::OpenPopupGlobalMissions() {
    if (content) content->SetActive(true);
}

// Reached from both the quest tracker's and the tutorial's winning event.
void UIButtonPopup::OpenPopupGlobalMissionsWhenWinning() {
    if (winParticle) winParticle->Play();
    // The callback runs after the delay, when the popup may be gone, so it holds a Ref and tests
    // it before touching any member.
    platform::Ref<UIButtonPopup> self(this);
    platform::Sequence::Create()
        .SetTarget(this)
        .AppendInterval(WIN_DELAY_SECONDS)
        .AppendCallback([self] {
            if (!self) return;
            auto* settings = board::GameSettings::Instance();
            // Mission indices 0 and 1 don't ask for a review; index 2 is the first that can. The
            // stored key keeps later wins from asking again.
            if (settings && settings->currentMissionIndex > 1 && !PlayerPrefs::HasKey(PrefsKeys::OPEN_RATE))
                self->RateAndroid();
            if (self->content) self->content->SetActive(true);
        });
}

void UIButtonPopup::RateAndroid() {
    services::StoreReview* review = services::StoreReview::Instance;
    // Leaving here doesn't write the key, so a win at which no review can be made doesn't use up
    // the request and a later win tries again.
    if (!review || !review->CanMakeReview()) return;
    review->TryToLaunchReview();
    // Written once the launch has been tried, whatever came of it.
    PlayerPrefs::SetInt(PrefsKeys::OPEN_RATE, 1);
}

}  // namespace hexmoor::chains

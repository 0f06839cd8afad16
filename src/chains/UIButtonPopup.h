#pragma once
#include <functional>
#include <string>
#include <vector>

#include "chains/MissionGoalRows.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class LocalizedText;
class ParticleSystem;
}  // namespace hexmoor::platform

namespace hexmoor::chains {

// The mission button of the board screen: its panel lists the mission's goals with their live
// progress, opens at the start of a level outside tutorial levels, when a further goal is met, and
// with a celebration on victory. In free play the button and the panel stay hidden.
class UIButtonPopup : public platform::Component {
public:
    static constexpr float WIN_DELAY_SECONDS = 0.5f;
    // Asks the rate panel to open where the store has no in-app prompt; nothing raises it here.
    static inline platform::Event<> OpenRatePanelIOSEvent;

    // The popup panel (its background closes it, UIBackgroundHideMissionGame).
    platform::Ref<platform::GameObject> content;
    platform::Ref<platform::LocalizedText> titleMissionLocalization;
    platform::Ref<platform::ParticleSystem> winParticle;
    // The button on this component's own object.
    platform::Ref<platform::Button> button;
    std::vector<MissionData> missionsDatas;
    MissionGoalRows::Amounts lastAmount{0, 0, 0};
    std::string iosID;  // not read

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnGlobalQuestConditionChange(int32_t index, int32_t current, int32_t required, GlobalMissionData* goal);
    void OnGlobalQuestConditionChangeMiniQuests(int32_t current, GlobalMissionData* goal);
    void OnGlobalQuestConditionChangeScore(int32_t current, GlobalMissionData* goal);
    void BuildChainTextUpdate(size_t i, int32_t index, int32_t current, int32_t required);
    void QuestsCompiteTextUpdate(size_t i, int32_t current, int32_t required);
    // Opens or closes the panel.
    void OnButtonClick();
    // A further goal was met: the panel is shown (a toggle would hide a panel already open).
    void OpenPopupGlobalMissions();
    void OpenPopupGlobalMissionsWhenWinning();
    // The store's review prompt, when it can ask; "OpenRate" = 1 remembers that it was launched.
    void RateAndroid();

private:
    const MissionGoalRows::Goals* Goals() const;
    // Points the row of that very goal (of that kind) at its phrase again and writes its progress.
    void RefreshRowOf(const GlobalMissionData* goal, GlobalMissionType kind, const std::function<void(size_t)>& write);
    // Shows every row that has a goal and hides the others.
    void ShowRowsWithGoals();
    void SetIcon(size_t i, bool reached);
    void Subscribe(bool on);
    bool subscribed_ = false;
};

}  // namespace hexmoor::chains

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "chains/Chain.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::platform {
class Text;
}

namespace hexmoor::chains {

// The score panel: pays every confirmed placement 10 points per tile beyond the first of each chain
// it changed, shows the total, flies a "+N" label from the tile to the panel and, in free play, keeps
// the total between runs.
class UIChainsScoresTracker : public platform::Component {
public:
    static constexpr int32_t POINTS_PER_TILE = 10;

    // Every time the total is set, with the new total.
    static inline platform::Event<int32_t> GetCurrentScoreAmountEvent;

    // Shows the total; points join it when their flying label lands.
    platform::Ref<platform::Text> scoresIndicator;
    // Seconds the shown total takes to count up to a landed label's points.
    float durationCountUp = 0.3f;
    // Template of the flying points label: a Text among its children and a CanvasGroup (its fade
    // group) on the root or below.
    std::shared_ptr<const platform::Template> iconNumberPoints;
    // Seconds for the label to fly to the panel, and to fade out (the fade starts after half of it).
    float durationIconNumberPointsMoved = 1.0f;
    float durationIconNumberPointsTransparency = 1.0f;

    int32_t scores() const { return _scores; }
    // Shows and reports the new total.
    void setScores(int32_t value);

    void Awake() override;
    void OnDestroy() override;

    // Pays for the chains a confirmed placement changed.
    void ChainGrow(const std::vector<std::shared_ptr<Chain>>& chains, board::HexOfWorld* tile);
    void CheckScores();
    // Starts the fade of a points label.
    void ChangingTransparencyScoreIcon(platform::GameObject* icon);

    int32_t _scores = 0;

private:
    // `order`: how many labels this confirmation has flown before; each further one starts a label
    // higher, so that the points of two chains do not cover each other.
    void FlyPoints(int32_t points, board::HexOfWorld* tile, int32_t order);
    // The shown total leaves out the points still flying; `countUp` when a label landed.
    void ShowTotal(bool countUp = false);
    bool subscribed_ = false;
    int32_t pointsInFlight_ = 0;
    float shown_ = 0.0f;
};

}  // namespace hexmoor::chains

#pragma once
#include <memory>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace hexmoor::platform {
class Toggle;
}

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

class ChainDetection;

// While its toggle is on, collapses every chain of three or more tiles into one bonus tile after each
// confirmed placement: the members slide onto the chain's first tile, vanish one per physics step,
// and the bonus tile takes the first tile's place. Bonus chains never merge, and neither do runs of
// "Nothing" sides (bare rock is no landscape to build on). Sits beside the chain tracker.
class Merge : public platform::Component {
public:
    static constexpr float kSlideSeconds = 0.2f;

    platform::Ref<ChainDetection> chainDetection;
    std::shared_ptr<const platform::Template> hexPrefub;
    platform::Ref<board::CellOfWorldDataConfig> bonusConfig;
    // The merge runs only while this is on; without a toggle it never runs.
    platform::Ref<platform::Toggle> toggleMerge;

    // A merge created the bonus tile (one physics step after it got its data).
    static inline platform::Event<board::HexOfWorld*> OnHexCreated;
    // A chain member is about to be destroyed by a merge.
    static inline platform::Event<board::HexOfWorld*> OnHexDestroyed;

    void Awake() override;
    void OnDestroy() override;

    // A placement was confirmed: a pass runs when the toggle is on. One pass runs at a time; a
    // confirmation during a pass asks for one more after it.
    void OnChainsChanged(board::HexOfWorld* confirmed);
    bool isOn() const;
    bool isRunning() const { return running_; }

private:
    using Members = std::vector<platform::Ref<board::HexOfWorld>>;
    platform::Routine cr_merge();
    // The first chain, in type and list order, that merges now (its members), or none.
    Members NextChainToMerge();
    bool subscribed_ = false;
    bool running_ = false;
    bool again_ = false;
};

}  // namespace hexmoor::chains

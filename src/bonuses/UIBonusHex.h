#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::bonuses {

// The wild bonus tile and the choice of what it becomes.
class UIBonusHex : public platform::Component {
public:
    // The bonus tile has been turned into its final tile (one physics step after the choice).
    static inline platform::Event<board::HexOfWorld*> OnSelectHex;
};

}  // namespace hexmoor::bonuses

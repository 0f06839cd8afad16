#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

// Collapses long chains into a bonus tile.
class Merge : public platform::Component {
public:
    // A merge created the bonus tile (one physics step after it got its data).
    static inline platform::Event<board::HexOfWorld*> OnHexCreated;
    // A chain member is about to be destroyed by a merge.
    static inline platform::Event<board::HexOfWorld*> OnHexDestroyed;
};

}  // namespace hexmoor::chains

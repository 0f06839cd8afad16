#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

// Turns a board tile into a third tile when the tile in hand is dropped on it and a recipe names
// the pair.
class Overlay : public platform::Component {
public:
    // One physics step after a board tile was turned into a recipe result.
    static inline platform::Event<board::HexOfWorld*> OnHexWasOverlayed;
};

}  // namespace hexmoor::chains

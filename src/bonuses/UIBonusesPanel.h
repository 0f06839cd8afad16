#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::bonuses {

// The panel of the counted bonuses: remove a tile, swap two tiles, replace the tile in hand.
class UIBonusesPanel : public platform::Component {
public:
    // The end of a swap, once both tiles have arrived and their neighbourhoods are updated.
    static inline platform::Event<board::HexOfWorld*, board::HexOfWorld*> OnHexesWasMoved;
    // A confirmed removal, before the tile is destroyed.
    static inline platform::Event<board::HexOfWorld*> RemoveHexEvent;
    // The same removal, raised just before RemoveHexEvent.
    static inline platform::Event<board::HexOfWorld*> FindRemovingHexPositionFromWayPointEvent;
    // Goals must be tested again: 0.3 s after a removal, and at the end of a swap.
    static inline platform::Event<> CheckingTaskEvent;
    // False while a bonus is armed (the tile in hand cannot be dragged), true when the panel resets.
    static inline platform::Event<bool> StatusUIHexPreviewCurrentEvent;
};

}  // namespace hexmoor::bonuses

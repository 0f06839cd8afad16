#pragma once
#include <cstddef>

#include "board/IInteractble.h"
#include "board/Side.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {

class HexOfWorld;

// The place zone beyond one side of a cell: shown while a tile may be dropped on that place. Its
// outline is made the first time it is shown: most zones (those between laid tiles) never are, and a
// large board would otherwise carry two objects of them for every side of every tile.
class HexZoneToBuild : public platform::Component, public IInteractble {
public:
    platform::Ref<HexOfWorld> parentCell;
    Side side = Side::TopLeft;

    platform::GameObject* go() const override { return gameObject(); }

    // Its index among the zones shown (ShownPlaceZones), or kNotShown.
    static constexpr size_t kNotShown = static_cast<size_t>(-1);
    size_t shownSlot = kNotShown;

    void OnEnable() override;

private:
    bool outlined_ = false;
};

}  // namespace hexmoor::board

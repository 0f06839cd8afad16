#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace hexmoor::look {

class TileVisual;

// Steps the flashes of settled tiles in one pass over a flat list, in the engine's tween phase (so
// before the late updates, as the tiles' own late updates step them). A confirmation lights up to a
// hundred tiles for a second: as many late updates each frame cost several times the glow itself.
class TileFlashes {
public:
    // Takes the tile's flash over until it ends, the tile is highlighted, disabled or gone.
    static void Add(TileVisual* visual);
    static size_t count();

private:
    static void Step();
    static inline std::vector<platform::Ref<TileVisual>> tiles_;
    static inline std::weak_ptr<int> hookToken_;
};

}  // namespace hexmoor::look

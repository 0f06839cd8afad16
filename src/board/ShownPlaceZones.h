#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

namespace hexmoor::board {

class HexZoneToBuild;

// The place zones now shown (switched on by their cell), so that hiding them all on a mode change
// costs what is shown, not the whole board. A zone destroyed while shown drops out by itself.
class ShownPlaceZones {
public:
    static void Shown(HexZoneToBuild* zone);
    static void Hidden(HexZoneToBuild* zone);
    // The zones shown now, alive, in a fixed order for a fixed history.
    static std::vector<HexZoneToBuild*> Snapshot();
    static size_t count();

private:
    static std::vector<platform::Ref<HexZoneToBuild>>& Zones();
};

}  // namespace hexmoor::board

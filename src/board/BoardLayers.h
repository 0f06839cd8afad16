#pragma once
#include <cstdint>

namespace hexmoor::board {

// The physics and render layers of the board. Cells and their place zones sit on separate layers so
// neighbour queries (cells only) never see a zone, while the touch ray hits both.
class BoardLayers {
public:
    static constexpr int kCellOfWorld = 8;
    static constexpr int kPlaceZone = 9;
    // The interface camera's layer: tile pictures are moved onto it and so leave the board's queries.
    static constexpr int kHexPreview = 10;

    static constexpr uint32_t Mask(int layer) { return 1u << (layer & 31); }
    static constexpr uint32_t kCellOfWorldMask = 1u << kCellOfWorld;
};

}  // namespace hexmoor::board

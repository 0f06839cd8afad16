#include "board/HexModel.h"

namespace hexmoor::board {

HexModel::HexModel() {
    // Ring order, clockwise from the top: the renderer lays the six sectors out the same way.
    materialIndex.Set(Side::TopLeft, 0);
    materialIndex.Set(Side::TopRight, 1);
    materialIndex.Set(Side::Right, 2);
    materialIndex.Set(Side::BottomRight, 3);
    materialIndex.Set(Side::BottomLeft, 4);
    materialIndex.Set(Side::Left, 5);
}

void HexModel::ChangeHexSide(Side side, platform::Ref<HexSideData> material) {
    const int32_t* slot = materialIndex.find(side);
    if (!slot || *slot < 0 || *slot >= kSlotCount) return;
    auto next = materials;
    next[static_cast<size_t>(*slot)] = material;
    materials = next;
    ++materialsVersion;
}

void HexModel::UpdateSides(const CellOfWorldData& data) {
    for (const auto& [side, entry] : data.sidesData)
        ChangeHexSide(side, entry ? entry->sideData : platform::Ref<HexSideData>());
}

HexSideData* HexModel::SideMaterial(Side side) const {
    const int32_t* slot = materialIndex.find(side);
    if (!slot || *slot < 0 || *slot >= kSlotCount) return nullptr;
    return materials[static_cast<size_t>(*slot)].get();
}

}  // namespace hexmoor::board

#include "board/HexModel.h"

namespace hexmoor::board {

HexModel::HexModel() {
    // The tile mesh has one submesh per side, numbered by side value.
    for (Side side : kAllSides) materialIndex.Set(side, SideValue(side));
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

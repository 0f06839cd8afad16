#include "board/HexModel.h"

#include "look/TileMeshFactory.h"

namespace hexmoor::board {

HexModel::HexModel() {
    // The tile mesh has one submesh per side, numbered by side value.
    for (Side side : kAllSides) materialIndex.Set(side, SideValue(side));
}

void HexModel::ChangeHexSide(Side side, platform::Ref<HexSideData> material) {
    const int32_t* slot = materialIndex.find(side);
    if (!slot || *slot < 0 || *slot >= kSlotCount) return;
    materials[static_cast<size_t>(*slot)] = material;
    ++materialsVersion;
    platform::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer) return;
    std::vector<platform::MaterialPtr> slots = renderer->sharedMaterials();
    slots.resize(kSlotCount);
    if (const HexSideData* kind = material.get()) {
        const std::string name = kind->material.empty() ? std::string(HexSideData::TypeName(kind->type)) : kind->material;
        slots[static_cast<size_t>(*slot)] = look::TileMeshFactory::SideMaterial(name, kind->color);
    } else {
        slots[static_cast<size_t>(*slot)] = nullptr;
    }
    renderer->SetSharedMaterials(std::move(slots));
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

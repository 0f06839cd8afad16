/*
 * Paints a tile by keeping two things in step: the side kind recorded for each slot and the
 * renderer's material list. Both painting paths take the renderer's current list, let SetSide
 * change the record and that list, then pass the list on through Repaint. Without a renderer only
 * the record changes.
 */
#include "board/HexModel.h"

#include "look/TileMeshFactory.h"

namespace hexmoor::board {

HexModel::HexModel() {
    // The tile mesh has one submesh per side, numbered by side value.
    for (Side side : kAllSides) materialIndex.Set(side, SideValue(side));
}

void HexModel::ChangeHexSide(Side side, platform::Ref<HexSideData> material) {
    platform::MeshRenderer* renderer = meshRenderer.get();
    std::vector<platform::MaterialPtr> slots;
    if (renderer) slots = renderer->sharedMaterials();
    if (SetSide(side, material, renderer ? &slots : nullptr)) Repaint(std::move(slots));
}

bool HexModel::SetSide(Side side, const platform::Ref<HexSideData>& material, std::vector<platform::MaterialPtr>* slots) {
    const int32_t* slot = materialIndex.find(side);
    // Checked before anything is written, so a side mapped to slot 6, say, leaves the record and
    // the version untouched.
    if (!slot || *slot < 0 || *slot >= kSlotCount) return false;
    materials[static_cast<size_t>(*slot)] = material;
    // Counts writes, not differences: six valid sides painted again with the same kinds still add
    // 6.
    ++materialsVersion;
    if (!slots) return true;
    // Guarantees the index below exists even if the renderer held fewer than six materials; extra
    // ones are dropped.
    slots->resize(kSlotCount);
    if (const HexSideData* kind = material.get()) {
        const std::string name = kind->material.empty() ? std::string(HexSideData::TypeName(kind->type)) : kind->material;
        (*slots)[static_cast<size_t>(*slot)] = look::TileMeshFactory::SideMaterial(name, kind->color);
    } else {
        (*slots)[static_cast<size_t>(*slot)] = nullptr;
    }
    return true;
}

void HexModel::UpdateSides(const CellOfWorldData& data) {
    // The six slots painted together: the renderer takes its materials once.
    platform::MeshRenderer* renderer = meshRenderer.get();
    std::vector<platform::MaterialPtr> slots;
    if (renderer) slots = renderer->sharedMaterials();
    bool changed = false;
    // SetSide stands left of the ||, so an earlier success never skips a later side.
    for (const auto& [side, entry] : data.sidesData)
        changed = SetSide(side, entry ? entry->sideData : platform::Ref<HexSideData>(), renderer ? &slots : nullptr) || changed;
    if (changed) Repaint(std::move(slots));
}

void HexModel::Repaint(std::vector<platform::MaterialPtr> slots) {
    // The same materials again would only make the tile rebuild its decorations and its chunk redraw.
    platform::MeshRenderer* renderer = meshRenderer.get();
    if (renderer && slots != renderer->sharedMaterials()) renderer->SetSharedMaterials(std::move(slots));
}

HexSideData* HexModel::SideMaterial(Side side) const {
    const int32_t* slot = materialIndex.find(side);
    if (!slot || *slot < 0 || *slot >= kSlotCount) return nullptr;
    return materials[static_cast<size_t>(*slot)].get();
}

}  // namespace hexmoor::board

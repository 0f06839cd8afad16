#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "board/CellOfWorldData.h"
#include "board/HexSideData.h"
#include "board/Side.h"
#include "board/SideMap.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace hexmoor::board {

// The side painter on the root of every tile model: the hexagon has six material slots, one per
// side sector, and each slot shows the side kind that stands on that side of the record.
class HexModel : public platform::Component {
public:
    static constexpr int kSlotCount = 6;

    // The renderer of the hexagon; it has exactly six material slots.
    platform::Ref<platform::MeshRenderer> meshRenderer;
    // The material slot (0 to 5) that paints each side; holds all six sides.
    SideMap<int32_t> materialIndex;
    // The side kind each slot shows (none for an unpainted slot): what the materials were made from.
    std::array<platform::Ref<HexSideData>, kSlotCount> materials;
    // Grows whenever the slots are replaced, so the renderer knows to rebuild the tile's look.
    uint64_t materialsVersion = 0;

    // Slot i paints the side of value i.
    HexModel();

    // Puts the material of side kind `material` into the slot of `side`; the other slots keep what
    // they show. The renderer's material list is replaced as a whole.
    void ChangeHexSide(Side side, platform::Ref<HexSideData> material);
    // Paints every side of the record, in the record's side order.
    void UpdateSides(const CellOfWorldData& data);

    // The side kind that the slot of `side` shows, or none.
    HexSideData* SideMaterial(Side side) const;

private:
    // Records the side's kind and, given the renderer's list, puts its material in the slot;
    // false when the side has no slot.
    bool SetSide(Side side, const platform::Ref<HexSideData>& material, std::vector<platform::MaterialPtr>* slots);
    // Hands the slots to the renderer unless it shows them already.
    void Repaint(std::vector<platform::MaterialPtr> slots);
};

}  // namespace hexmoor::board

#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/HexCoord.h"
#include "platform/math/Rotation.h"

namespace hexmoor::persistence {

// The free-game slots by the place their stored position names, so that finding the slot of a tile
// looks at the slots of its place rather than reading every slot of the board from the store. Read
// from the store when first asked and again for every slot number added since and not told; a slot
// that moves or is written anew is told (Placed). It may name a slot that no longer stands there:
// whoever asks reads the slot's keys before taking it.
class SlotPlaces {
public:
    // Reads a slot's stored position; false when it holds none.
    using Reader = bool (*)(int32_t slot, platform::Vector3& position);
    // The slots that may stand at the place, lowest number first, reading slots up to `last` first.
    std::vector<int32_t> At(const platform::Vector3& position, int32_t last, Reader read);
    // Reads the slots up to `last` not read yet.
    void ReadUpTo(int32_t last, Reader read);
    // The slot's position was written.
    void Placed(int32_t slot, const platform::Vector3& position);

private:
    void Add(int32_t slot, board::HexCoord place);
    std::unordered_map<board::HexCoord, std::vector<int32_t>, board::HexCoord::Hash> byPlace_;
    int32_t read_ = 0;  // slots 1 to this were read from the store
};

}  // namespace hexmoor::persistence

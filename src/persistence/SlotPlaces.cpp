#include "persistence/SlotPlaces.h"

#include <algorithm>

namespace hexmoor::persistence {

std::vector<int32_t> SlotPlaces::At(const platform::Vector3& position, int32_t last, Reader read) {
    ReadUpTo(last, read);
    auto it = byPlace_.find(board::HexCoord::FromWorld(position));
    if (it == byPlace_.end()) return {};
    std::vector<int32_t> slots = it->second;
    std::sort(slots.begin(), slots.end());
    return slots;
}

void SlotPlaces::ReadUpTo(int32_t last, Reader read) {
    for (; read_ < last; ++read_) {
        platform::Vector3 stored;
        if (read(read_ + 1, stored)) Add(read_ + 1, board::HexCoord::FromWorld(stored));
    }
}

void SlotPlaces::Placed(int32_t slot, const platform::Vector3& position) {
    // The next slot is filed as it is written, not read back; one beyond it is read with the rest
    // when asked.
    if (slot > read_ + 1) return;
    Add(slot, board::HexCoord::FromWorld(position));
    if (slot == read_ + 1) read_ = slot;
}

void SlotPlaces::Add(int32_t slot, board::HexCoord place) {
    auto& slots = byPlace_[place];
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
}

}  // namespace hexmoor::persistence

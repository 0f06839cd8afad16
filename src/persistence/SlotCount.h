#pragma once
#include <cstdint>
#include <string_view>

namespace hexmoor::persistence {

// The number of numbered slots ("<n> ID", "<n> Car WayPoints", ...) that a stored count key covers,
// read so that a damaged count can neither make a slot loop run for ever nor hide slots.
//
// A count that is a number from 0 to kMaxSlots is taken as stored. Any other (a text, a negative
// number, billions) is replaced by the highest slot number that has a "<n><suffix>" key: the warning
// names the key and both values, and the repaired count is stored so that it is said once.
class SlotCount {
public:
    // Far beyond any game: a tile is one slot, and a long game lays a few thousand.
    static constexpr int32_t kMaxSlots = 100000;

    static int32_t Read(std::string_view countKey, std::string_view slotSuffix);
    // The highest n from 1 to kMaxSlots with a key "<n><suffix>"; 0 when there is none.
    static int32_t HighestSlot(std::string_view slotSuffix);
};

}  // namespace hexmoor::persistence

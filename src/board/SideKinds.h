#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "board/CellOfWorldData.h"
#include "board/HexSideData.h"
#include "board/Side.h"

namespace hexmoor::board {

// The kinds a tile's record shows on its sides, packed into a few bytes: what a search through many
// tiles asks of each (whether it shows a kind at all, the kind beyond one side, its sides in the
// order of its side table, the points its sides of a kind are worth) without following the record's
// entries one by one.
class SideKinds {
public:
    using SideType = HexSideData::SideType;
    static_assert(HexSideData::kSideTypeCount <= 16, "one bit a kind");

    SideKinds() { bySide_.fill(kNone); }
    explicit SideKinds(const CellOfWorldData& record) : SideKinds() {
        for (const auto& [side, entry] : record.sidesData) {
            const HexSideData* kind = entry ? entry->sideData.get() : nullptr;
            const int8_t value = kind ? static_cast<int8_t>(kind->type) : kNone;
            const auto index = static_cast<size_t>(side);
            if (index >= bySide_.size() || count_ >= order_.size()) continue;
            bySide_[index] = value;
            kinds_[index] = kind;
            order_[count_++] = side;
            if (kind) mask_ |= static_cast<uint16_t>(1u << static_cast<unsigned>(value));
        }
    }

    // Whether some side shows the kind.
    bool contains(SideType type) const { return mask_ & (1u << static_cast<unsigned>(type)); }
    // The kind beyond the side; none where the record has no side or the side no kind.
    std::optional<SideType> at(Side side) const {
        const auto index = static_cast<size_t>(side);
        if (index >= bySide_.size() || bySide_[index] == kNone) return std::nullopt;
        return static_cast<SideType>(bySide_[index]);
    }
    // The sum of the points of the sides that show the kind.
    int32_t score(SideType type) const {
        int32_t sum = 0;
        for (size_t i = 0; i < bySide_.size(); ++i)
            if (bySide_[i] == static_cast<int8_t>(type)) sum += kinds_[i]->scores;
        return sum;
    }
    // The record's sides in its table's order, with their kinds.
    template <class F>
    void forEach(F&& f) const {
        for (size_t i = 0; i < count_; ++i) f(order_[i], at(order_[i]));
    }

private:
    static constexpr int8_t kNone = -1;
    std::array<int8_t, kSideCount> bySide_{};
    // The kinds themselves, for their points: a few shared records, not one per tile.
    std::array<const HexSideData*, kSideCount> kinds_{};
    std::array<Side, kSideCount> order_{};
    uint8_t count_ = 0;
    uint16_t mask_ = 0;
};

}  // namespace hexmoor::board

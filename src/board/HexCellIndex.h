#pragma once
#include <cstddef>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/HexCoord.h"
#include "board/Side.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class Collider;
}

namespace hexmoor::board {

class HexOfWorld;

// The board's cells by place, exactly as the physics queries see them: a cell stands at the place of
// its collider on the board layer as of the last physics step, so a cell laid, moved, lifted, hidden
// or moved off the board layer shows here when the queries would show it, and a destroyed one goes
// when its collider goes. Looking a place up costs one hash probe whatever the board's size, where a
// neighbour refresh through the queries costs twelve overlap tests.
//
// It listens to the physics world's syncs, so it holds every board cell from its first step on, in
// every scene; it is made by the first cell that wakes, before any cell can be synced.
class HexCellIndex {
public:
    // What the index keeps on each cell it holds, so that asking whether anything changed round the
    // place it holds the cell at costs no lookup.
    struct CellMark {
        HexCoord place;  // where it holds the cell, while it holds it once
        uint32_t holds = 0;
        bool placeKnown = false;
        uint64_t changedAround = 0;  // the count of the latest change round `place`
    };

    static HexCellIndex& Get();

    // The cell standing at a place, none for an empty place. Were two cells ever at one place, the
    // one that came there first is given.
    HexOfWorld* CellAt(HexCoord place) const;
    // The cell at the place that holds the point (its height is ignored).
    HexOfWorld* CellAt(const platform::Vector3& point) const { return CellAt(HexCoord::FromWorld(point)); }
    // The cell beyond `side` of `cell` as a neighbour refresh finds it: the cell standing at the
    // cell's spawn point for that side, never the cell itself; none when the cell's query mask leaves
    // out the board layer.
    HexOfWorld* NeighbourOf(const HexOfWorld& cell, Side side) const;
    // Where the index holds the cell; false when it holds it nowhere.
    bool PlaceOf(const HexOfWorld* cell, HexCoord& place) const;
    // The cells it holds.
    size_t size() const { return byCollider_.size(); }
    // Counts every change of what it holds: an answer taken at one count holds while the count stays.
    uint64_t changeCount() const { return changes_; }
    // The count of the latest change at any of the six places round `centre`: the neighbours a cell
    // there was given at one count hold while this stays at or below it, whatever changed elsewhere.
    // Read off the cell when the index holds it at that place.
    uint64_t ChangeCountAround(const HexOfWorld& cell, HexCoord centre) const;
    // The place whose six neighbours `places` are (in any order); false when they are not such a ring.
    static bool CentreOf(const std::array<HexCoord, kSideCount>& places, HexCoord& centre);

    // Every cell it holds with its place, in no fixed order.
    template <class F>
    void ForEachCell(F&& f) const {
        for (const auto& [place, standing] : byPlace_) f(place, standing.cell);
        for (const auto& [place, more] : crowded_)
            for (const Standing& s : more) f(place, s.cell);
    }

    // Every cell standing at a place, the first to have come there first.
    template <class F>
    void ForEachCellAt(HexCoord place, F&& f) const {
        auto at = byPlace_.find(place);
        if (at == byPlace_.end()) return;
        f(at->second.cell);
        if (auto more = crowded_.find(place); more != crowded_.end())
            for (const Standing& s : more->second) f(s.cell);
    }

    // A cell going away (its collider may stay behind it).
    void Forget(const HexOfWorld* cell);

private:
    HexCellIndex();
    void Watch();
    // The physics world took a collider in, moved it, let it go or forgot everything (none).
    void ColliderChanged(platform::Collider* collider);
    void Take(const platform::Collider* collider);
    static CellMark& MarkOf(HexOfWorld& cell);
    void Clear();
    // Something came to or left the place: the cells round it may see another neighbour.
    void Changed(HexCoord place);

    struct Standing {
        const platform::Collider* collider = nullptr;
        HexOfWorld* cell = nullptr;
    };
    struct Held {
        HexCoord place;
        HexOfWorld* cell = nullptr;
    };
    // The first cell at each place, and the later ones where a place ever holds more than one.
    std::unordered_map<HexCoord, Standing, HexCoord::Hash> byPlace_;
    std::unordered_map<HexCoord, std::vector<Standing>, HexCoord::Hash> crowded_;
    std::unordered_map<const platform::Collider*, Held> byCollider_;
    // For each place, the count of the latest change at one of its six neighbours; a place missing
    // here saw none since the last clear.
    std::unordered_map<HexCoord, uint64_t, HexCoord::Hash> changedAround_;
    uint64_t clearedAt_ = 0;
    const void* watched_ = nullptr;  // the physics world listened to
    uint64_t changes_ = 0;
};

}  // namespace hexmoor::board

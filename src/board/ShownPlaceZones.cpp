/*
 * Keeps the list of shown zones, with each zone storing its own index so that hiding needs no
 * search. Shown appends, Hidden removes, and both ignore a repeated call. Snapshot drops dead
 * entries and renumbers the rest.
 */
#include "board/ShownPlaceZones.h"

#include "board/HexZoneToBuild.h"

namespace hexmoor::board {

std::vector<platform::Ref<HexZoneToBuild>>& ShownPlaceZones::Zones() {
    static std::vector<platform::Ref<HexZoneToBuild>> zones;
    return zones;
}

void ShownPlaceZones::Shown(HexZoneToBuild* zone) {
    if (!platform::IsAlive(zone) || zone->shownSlot != HexZoneToBuild::kNotShown) return;
    zone->shownSlot = Zones().size();
    Zones().emplace_back(zone);
}

void ShownPlaceZones::Hidden(HexZoneToBuild* zone) {
    if (!zone || zone->shownSlot == HexZoneToBuild::kNotShown) return;
    auto& zones = Zones();
    const size_t slot = zone->shownSlot;
    zone->shownSlot = HexZoneToBuild::kNotShown;
    if (slot >= zones.size() || zones[slot].get() != zone) return;
    // The last zone fills the gap, so order is not kept: hiding A in [A, B, C] gives [C, B], with
    // C's slot going from 2 to 0.
    if (slot + 1 < zones.size()) {
        zones[slot] = zones.back();
        if (HexZoneToBuild* moved = zones[slot].get()) moved->shownSlot = slot;
    }
    zones.pop_back();
}

std::vector<HexZoneToBuild*> ShownPlaceZones::Snapshot() {
    auto& zones = Zones();
    // Zones destroyed while shown read as none: they are dropped here.
    std::erase_if(zones, [](const platform::Ref<HexZoneToBuild>& z) { return !z; });
    std::vector<HexZoneToBuild*> out;
    out.reserve(zones.size());
    for (size_t i = 0; i < zones.size(); ++i) {
        // Erasing shifts later zones down, so their stored slots must be rewritten or Hidden would
        // miss them.
        zones[i]->shownSlot = i;
        out.push_back(zones[i].get());
    }
    return out;
}

size_t ShownPlaceZones::count() { return Snapshot().size(); }

}  // namespace hexmoor::board

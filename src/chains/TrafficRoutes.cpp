/*
 * Keeps lookup tables from hex cells and places to the vehicles whose routes end or pass there, so
 * that a question about one tile need not walk the routes. Each entry holds a copy of the ends and
 * points last filed for its vehicle, and Sync compares the vehicle with that copy to update the
 * tables. The tables are therefore as fresh as the last Sync. Filed and Unfiled set which list a
 * vehicle belongs to, and both queries pass over vehicles of another list.
 */
#include "chains/TrafficRoutes.h"

#include <algorithm>

#include "board/HexCellIndex.h"
#include "board/HexOfWorld.h"
#include "chains/Traffic.h"

namespace hexmoor::chains {

using board::HexCoord;
using platform::Vector3;

namespace {

// Removes one occurrence and doesn't keep the order. A vehicle filed twice under a place, because
// its route passes there twice, loses one entry per call and stays findable through the other.
void Drop(std::vector<Traffic*>& list, Traffic* vehicle) {
    if (auto it = std::find(list.begin(), list.end(), vehicle); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

// Erases a list that has become empty, so the maps don't collect keys of cells and places that
// routes have left.
template <class Map, class Key>
void DropFrom(Map& map, const Key& key, Traffic* vehicle) {
    auto it = map.find(key);
    if (it == map.end()) return;
    Drop(it->second, vehicle);
    if (it->second.empty()) map.erase(it);
}

}  // namespace

TrafficRoutes& TrafficRoutes::Get() {
    // Never destroyed: vehicles may still go while the program's statics are torn down.
    static TrafficRoutes* routes = new TrafficRoutes;
    return *routes;
}

void TrafficRoutes::Filed(Traffic* vehicle, const void* list) {
    if (!vehicle) return;
    Entry& entry = entries_[vehicle];
    entry.list = list;
    // Filing a vehicle again gives it a new, higher number, which moves it behind those filed
    // before.
    entry.order = ++filings_;
    Sync(*vehicle);
}

void TrafficRoutes::Unfiled(Traffic* vehicle) {
    // Ends and points stay in the tables; without a list the vehicle no longer matches a query for
    // one. Filing it again needs just the differences.
    if (auto it = entries_.find(vehicle); it != entries_.end()) it->second.list = nullptr;
}

// The tables hold plain pointers, so this has to run before the vehicle is gone.
void TrafficRoutes::Forget(Traffic* vehicle) {
    auto it = entries_.find(vehicle);
    if (it == entries_.end()) return;
    Unlist(vehicle, it->second);
    entries_.erase(it);
}

// Works from the entry's copies and doesn't read the vehicle's present route, which may differ
// from what was filed.
void TrafficRoutes::Unlist(Traffic* vehicle, Entry& entry) {
    for (const board::HexOfWorld*& end : entry.ends) {
        if (end) DropFrom(byEnd_, end, vehicle);
        end = nullptr;
    }
    for (const Vector3& point : entry.points) RemovePoint(vehicle, point);
    entry.points.clear();
    shortRoutes_.erase(vehicle);
}

void TrafficRoutes::Sync(Traffic& vehicle) {
    Entry& entry = entries_[&vehicle];
    SyncEnds(&vehicle, entry);
    SyncPoints(&vehicle, entry);
}

// The ends are replaced one after the other, each compared with the other end as it stands at that
// moment. When a route turns from (A, B) to (B, A), the first step drops A and finds B already
// filed; the second keeps B, now the first end, and files A again.
void TrafficRoutes::SyncEnds(Traffic* vehicle, Entry& entry) {
    const board::HexOfWorld* now[2] = {vehicle->firstHex.get(), vehicle->lastHex.get()};
    for (size_t i = 0; i < 2; ++i) {
        if (entry.ends[i] == now[i]) continue;
        // The same cell at both ends is filed once.
        if (entry.ends[i] && entry.ends[i] != entry.ends[1 - i]) DropFrom(byEnd_, entry.ends[i], vehicle);
        entry.ends[i] = now[i];
        if (now[i] && now[i] != entry.ends[1 - i]) byEnd_[now[i]].push_back(vehicle);
    }
}

void TrafficRoutes::SyncPoints(Traffic* vehicle, Entry& entry) {
    const std::vector<Vector3>& now = vehicle->wayPoints;
    std::vector<Vector3>& held = entry.points;
    if (now != held) {
        // Growth by one point is the cheap case: held {b, c} against {a, b, c} files just a. A cut
        // or another change falls through to taking out the old points and filing the new ones.
        if (now.size() == held.size() + 1 && std::equal(held.begin(), held.end(), now.begin() + 1)) {
            AddPoint(vehicle, now.front());
            held.insert(held.begin(), now.front());
        } else if (now.size() == held.size() + 1 && std::equal(held.begin(), held.end(), now.begin())) {
            AddPoint(vehicle, now.back());
            held.push_back(now.back());
        } else {
            for (const Vector3& point : held) RemovePoint(vehicle, point);
            for (const Vector3& point : now) AddPoint(vehicle, point);
            held = now;
        }
    }
    // Checked even when the points are unchanged, so a vehicle filed with an empty route is
    // entered here too.
    if (held.size() < 2) shortRoutes_.insert(vehicle);
    else shortRoutes_.erase(vehicle);
}

void TrafficRoutes::AddPoint(Traffic* vehicle, const Vector3& point) {
    // Adding and removing convert the point the same way, so a held copy leads back to the place
    // it was filed under.
    byPlace_[HexCoord::FromWorld(point)].push_back(vehicle);
}

void TrafficRoutes::RemovePoint(Traffic* vehicle, const Vector3& point) {
    DropFrom(byPlace_, HexCoord::FromWorld(point), vehicle);
}

std::vector<Traffic*> TrafficRoutes::MayTake(const board::HexOfWorld& hex, const void* list) const {
    std::vector<std::pair<uint64_t, Traffic*>> found;
    auto take = [&](Traffic* vehicle) {
        auto it = entries_.find(vehicle);
        if (it == entries_.end() || it->second.list != list) return;
        if (std::none_of(found.begin(), found.end(), [vehicle](const auto& f) { return f.second == vehicle; }))
            found.emplace_back(it->second.order, vehicle);
    };
    // These are candidates wherever the tile lies. One that also ends next to the tile is found
    // again below, and take keeps it once.
    for (Traffic* vehicle : shortRoutes_) take(vehicle);
    const board::HexCellIndex& cells = board::HexCellIndex::Get();
    const HexCoord at = HexCoord::FromWorld(hex.transform()->position());
    for (board::Side side : board::kAllSides) {
        const board::HexOfWorld* next = cells.CellAt(at.Neighbour(side));
        if (!next) continue;
        if (auto it = byEnd_.find(next); it != byEnd_.end())
            for (Traffic* vehicle : it->second) take(vehicle);
    }
    // Order numbers are unique, so they alone decide the sort; the sets and lists searched above
    // have no dependable order.
    std::sort(found.begin(), found.end());
    std::vector<Traffic*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

bool TrafficRoutes::isRouteAt(HexCoord place, const void* list) const {
    auto it = byPlace_.find(place);
    if (it == byPlace_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](Traffic* vehicle) {
        auto entry = entries_.find(vehicle);
        return entry != entries_.end() && entry->second.list == list;
    });
}

}  // namespace hexmoor::chains

#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/HexCoord.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

class Traffic;

// The vehicles by what the chain tracker asks of them at a confirmation: which ones may take the new
// tile at a route end, and whether a route runs through a chain at all. Without it every vehicle of
// the kind hears every tile and every route is walked, so a placement costs the whole traffic. A
// vehicle is found by the cells at its route's ends and by the places of its route's points, as it
// last told them (Sync); the answers are a superset of the vehicles that can act, in the order in
// which they were filed in the tracker's lists (which is those lists' order), and each vehicle still
// decides for itself.
class TrafficRoutes {
public:
    static TrafficRoutes& Get();

    // The vehicle was filed in one of the tracker's vehicle lists (`list` tells which), or left it.
    void Filed(Traffic* vehicle, const void* list);
    void Unfiled(Traffic* vehicle);
    // The vehicle goes away.
    void Forget(Traffic* vehicle);
    // Takes the vehicle's route ends and points again; a point added at either end costs one entry.
    void Sync(Traffic& vehicle);

    // The vehicles of `list` that may take the tile: those whose route has fewer than two points,
    // and those with a route end on a cell next to the tile's place. In the list's order.
    std::vector<Traffic*> MayTake(const board::HexOfWorld& hex, const void* list) const;
    // Whether a vehicle of `list` has a route point on the place.
    bool isRouteAt(board::HexCoord place, const void* list) const;

private:
    TrafficRoutes() = default;
    struct Entry {
        const void* list = nullptr;  // none while not filed
        uint64_t order = 0;          // when it was filed
        const board::HexOfWorld* ends[2] = {nullptr, nullptr};
        std::vector<platform::Vector3> points;
    };
    void SyncEnds(Traffic* vehicle, Entry& entry);
    void SyncPoints(Traffic* vehicle, Entry& entry);
    void AddPoint(Traffic* vehicle, const platform::Vector3& point);
    void RemovePoint(Traffic* vehicle, const platform::Vector3& point);
    void Unlist(Traffic* vehicle, Entry& entry);

    std::unordered_map<const Traffic*, Entry> entries_;
    std::unordered_map<const board::HexOfWorld*, std::vector<Traffic*>> byEnd_;
    // One entry per route point (a vehicle twice where its route passes a place twice).
    std::unordered_map<board::HexCoord, std::vector<Traffic*>, board::HexCoord::Hash> byPlace_;
    std::unordered_set<Traffic*> shortRoutes_;
    uint64_t filings_ = 0;
};

}  // namespace hexmoor::chains

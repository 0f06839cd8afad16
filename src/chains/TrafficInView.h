#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrustumPlanes.h"

namespace hexmoor::chains {

class Traffic;

// Vehicles drive only while their route may be in the main camera's view: one whose whole route
// is out of sight stands where it is, off the frame's update list, and drives on when the view
// comes to it. A board of hundreds of routes then costs a frame what the view holds. The choice is
// made again only when the view moved or a route changed, and the routes are grouped by the
// board's region they lie in and the regions by block, so a moving view looks at the blocks, the
// regions of those it may see and then at the routes of those. Without a main camera every
// vehicle drives.
class TrafficInView {
public:
    static void Add(Traffic* vehicle);
    static void Remove(Traffic* vehicle);
    // The vehicle's route changed: its bounds are taken again at the next choice.
    static void RouteChanged(Traffic* vehicle);
    // Chooses who drives in the next frame (after LateUpdate, once the camera has moved this frame).
    static void Refresh();
    static size_t drivingCount();

private:
    // Board regions of kRegionSize world units a side by route centre, in blocks of kBlockSize.
    static constexpr float kRegionSize = 8.0f;
    static constexpr float kBlockSize = 32.0f;
    static constexpr uint32_t kNoRegion = UINT32_MAX;
    struct Entry {
        Traffic* vehicle = nullptr;
        glm::vec3 centre{0.0f}, half{0.0f};
        uint32_t region = kNoRegion;
        bool driving = true;
        bool changed = true;
    };
    // The bounds of its routes (never shrinking: a route that left keeps them wide), the slots of
    // its vehicles' entries (a choice reads the entries, never the vehicles), and whether they were
    // all put to rest at the last choice and stay so.
    struct Region {
        glm::vec3 low{0.0f}, high{0.0f};
        std::vector<size_t> slots;
        bool resting = false;
    };
    // The bounds of its regions' routes (never shrinking), its regions, and whether all of them
    // were put to rest at the last choice and stay so.
    struct Block {
        glm::vec3 low{0.0f}, high{0.0f};
        std::vector<uint32_t> regions;
        bool resting = false;
    };
    static TrafficInView& Get();
    void Watch();
    void Choose();
    // Takes the route's bounds again and files the vehicle under the region of its centre.
    void Rebound(size_t slot);
    void LeaveRegion(size_t slot);
    // Drives the vehicle when its route may be inside the frustum (always without one).
    static void Decide(Entry& entry, const platform::FrustumPlanes* frustum);
    static void Drive(Entry& entry, bool driving);

    std::vector<Entry> entries_;
    std::vector<size_t> changed_;  // slots whose route changed since the last choice
    std::vector<Region> regions_;
    std::unordered_map<int64_t, uint32_t> regionAt_;  // region index by grid key
    std::vector<Block> blocks_;
    std::unordered_map<int64_t, uint32_t> blockAt_;
    glm::mat4 lastView_{0.0f};
    bool viewKnown_ = false;  // lastView_ is the view the choice was made for
    bool noCamera_ = false;   // the last choice was made without a main camera
    uint64_t hookId_ = 0;
};

}  // namespace hexmoor::chains

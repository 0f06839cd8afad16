#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrustumPlanes.h"

namespace hexmoor::chains {

class Traffic;

// Vehicles drive only while their route may be in the main camera's view: one whose whole route
// is out of sight stands where it is, off the frame's update list, and drives on when the view
// comes to it. A board of hundreds of routes then costs a frame what the view holds, and the
// choice is made again only when the view moved or a route changed. Without a main camera every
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
    struct Entry {
        Traffic* vehicle = nullptr;
        glm::vec3 centre{0.0f}, half{0.0f};
        bool driving = true;
        bool changed = true;
    };
    static TrafficInView& Get();
    void Watch();
    void Choose();
    // Drives the vehicle when its route may be inside the frustum (always without one).
    static void Decide(Entry& entry, const platform::FrustumPlanes* frustum);
    static void Drive(Entry& entry, bool driving);

    std::vector<Entry> entries_;
    std::vector<size_t> changed_;  // slots whose route changed since the last choice
    glm::mat4 lastView_{0.0f};
    bool viewKnown_ = false;  // lastView_ is the view the choice was made for
    bool noCamera_ = false;   // the last choice was made without a main camera
    uint64_t hookId_ = 0;
};

}  // namespace hexmoor::chains

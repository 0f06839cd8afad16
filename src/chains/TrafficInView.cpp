/*
 * Switches the per-frame updates of vehicles on and off by whether the box around their route may
 * be in the main camera's view. Vehicles enter and leave through Add and Remove and report a new
 * route through RouteChanged, which just queues the slot. The work happens in Choose, run by a
 * render-phase engine hook: it first takes the queued routes' bounds again, then tests blocks,
 * regions and routes against the frustum. A vehicle knows its place in the entry list by its slot
 * number, and the regions and the queue use the same number, so moving an entry means renumbering
 * it in all three.
 */
#include "chains/TrafficInView.h"

#include <algorithm>
#include <cmath>

#include "chains/Traffic.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace hexmoor::chains {

namespace {
// Room around a route's tile centres for the vehicle's own size and its turns on the spot.
constexpr glm::vec3 kRouteMargin{1.0f, 1.0f, 1.0f};
}  // namespace

TrafficInView& TrafficInView::Get() {
    // Never destroyed: vehicles may still go while the program's statics are torn down.
    static TrafficInView* view = new TrafficInView;
    return *view;
}

// Registers again when the engine no longer knows the hook id. Forgetting the view then makes the
// next choice with a camera go through the blocks, not just the queue.
void TrafficInView::Watch() {
    platform::Engine& engine = platform::Engine::Get();
    if (hookId_ != 0 && engine.HasHook(hookId_)) return;
    hookId_ = engine.AddHook(platform::Engine::Phase::Render, [] { Refresh(); });
    viewKnown_ = false;
}

void TrafficInView::Add(Traffic* vehicle) {
    TrafficInView& view = Get();
    if (vehicle->viewSlot_ != Traffic::kNoViewSlot) return;
    view.Watch();
    // The new entry starts as driving and changed, so its slot is queued here directly:
    // RouteChanged would return at the changed flag. Updates are switched on below to agree with
    // the driving flag, since Drive acts just on a difference between the two.
    vehicle->viewSlot_ = view.entries_.size();
    view.entries_.push_back({vehicle});
    view.changed_.push_back(vehicle->viewSlot_);
    vehicle->SetUpdating(platform::Component::kUpdate, true);
}

void TrafficInView::Remove(Traffic* vehicle) {
    TrafficInView& view = Get();
    const size_t slot = vehicle->viewSlot_;
    // A vehicle that was not added holds kNoViewSlot, which is past the end of the list, so
    // removing it does nothing.
    if (slot >= view.entries_.size() || view.entries_[slot].vehicle != vehicle) return;
    // Must come before the slot is reused, while the region still files this vehicle under it.
    view.LeaveRegion(slot);
    vehicle->viewSlot_ = Traffic::kNoViewSlot;
    const size_t last = view.entries_.size() - 1;
    // The last entry fills the gap, so the other slots stay valid. With five entries and slot 1
    // removed, entry 4 becomes entry 1: its vehicle and its region's list are told 1 instead of 4.
    if (slot < last) {
        Entry& moved = view.entries_[slot];
        moved = view.entries_[last];
        moved.vehicle->viewSlot_ = slot;
        // Its region files it by slot.
        if (moved.region != kNoRegion) {
            auto& slots = view.regions_[moved.region].slots;
            if (auto at = std::find(slots.begin(), slots.end(), last); at != slots.end()) *at = slot;
        }
        // The queue still holds the moved entry's old number, which no longer leads to it, so the
        // new one is queued as well. Choose passes over numbers past the end and entries that are
        // not marked changed.
        if (moved.changed) view.changed_.push_back(slot);
    }
    view.entries_.pop_back();
}

void TrafficInView::RouteChanged(Traffic* vehicle) {
    TrafficInView& view = Get();
    const size_t slot = vehicle->viewSlot_;
    if (slot >= view.entries_.size() || view.entries_[slot].vehicle != vehicle) return;
    Entry& entry = view.entries_[slot];
    // The flag stays set until Rebound, so a route that changes several times before the next
    // choice is not queued again each time.
    if (entry.changed) return;
    entry.changed = true;
    view.changed_.push_back(slot);
}

void TrafficInView::LeaveRegion(size_t slot) {
    Entry& entry = entries_[slot];
    if (entry.region == kNoRegion) return;
    auto& slots = regions_[entry.region].slots;
    entry.region = kNoRegion;
    // The order within a region has no meaning, so the last slot can fill the hole.
    if (auto at = std::find(slots.begin(), slots.end(), slot); at != slots.end()) {
        *at = slots.back();
        slots.pop_back();
    }
}

void TrafficInView::Rebound(size_t slot) {
    Entry& entry = entries_[slot];
    entry.changed = false;
    const Traffic& t = *entry.vehicle;
    // Starting from the vehicle's own position keeps it inside the box even when it stands off its
    // waypoints, and gives a route without points a box too.
    glm::vec3 low = t.transform()->position(), high = low;
    for (const auto& point : t.wayPoints) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    low -= kRouteMargin;
    high += kRouteMargin;
    entry.centre = (low + high) * 0.5f;
    entry.half = (high - low) * 0.5f;
    // Packs the grid cell into one number, x in the upper 32 bits and z in the lower. For a centre
    // at x 20, z -3 and size 8 the cells are 2 and -1. The mask keeps the sign bits of a negative
    // z out of the x half, and floor keeps -3 and 3 in different cells, where cutting off the
    // fraction would put both in cell 0.
    const auto key = [&](float size) {
        const auto cell = [size](float v) { return static_cast<int64_t>(std::floor(v / size)); };
        return (cell(entry.centre.x) << 32) ^ (cell(entry.centre.z) & 0xffffffff);
    };
    // The size of the list is the index the region will get if the key is new; for a known key the
    // stored index stays.
    const auto [at, fresh] = regionAt_.try_emplace(key(kRegionSize), static_cast<uint32_t>(regions_.size()));
    // The region grid divides the block grid: a region lies in one block.
    const auto [inBlock, freshBlock] = blockAt_.try_emplace(key(kBlockSize), static_cast<uint32_t>(blocks_.size()));
    if (freshBlock) blocks_.push_back({low, high, {}, false});
    Block& block = blocks_[inBlock->second];
    if (fresh) {
        regions_.emplace_back();
        block.regions.push_back(at->second);
    }
    if (at->second != entry.region) {
        LeaveRegion(slot);
        entry.region = at->second;
        Region& joined = regions_[entry.region];
        // A region without vehicles starts its bounds over from this route, dropping the width
        // left by earlier ones.
        if (joined.slots.empty()) {
            joined.low = low;
            joined.high = high;
        }
        joined.slots.push_back(slot);
    }
    Region& region = regions_[entry.region];
    region.low = glm::min(region.low, low);
    region.high = glm::max(region.high, high);
    // A resting region or block is skipped while out of sight. This vehicle may be driving, so
    // both must be visited again or it would keep driving unseen.
    region.resting = false;
    block.low = glm::min(block.low, low);
    block.high = glm::max(block.high, high);
    block.resting = false;
}

void TrafficInView::Drive(Entry& entry, bool driving) {
    if (entry.driving == driving) return;
    entry.driving = driving;
    entry.vehicle->SetUpdating(platform::Component::kUpdate, driving);
}

void TrafficInView::Decide(Entry& entry, const platform::FrustumPlanes* frustum) {
    Drive(entry, !frustum || frustum->Visible(entry.centre, entry.half));
}

void TrafficInView::Refresh() { Get().Choose(); }

void TrafficInView::Choose() {
    platform::Camera* camera = platform::Camera::main();
    std::vector<size_t> changed;
    // Emptying the queue first lets the slots be used twice below, once for the bounds and once
    // for the choice.
    changed.swap(changed_);
    for (size_t slot : changed)
        if (slot < entries_.size() && entries_[slot].changed) Rebound(slot);
    const glm::mat4 view = camera ? camera->projectionMatrix() * camera->worldToCameraMatrix() : glm::mat4(0.0f);
    const platform::FrustumPlanes frustum = platform::FrustumPlanes::Of(view);
    const platform::FrustumPlanes* planes = camera ? &frustum : nullptr;
    // A new view (or the first frame without a camera) is a choice for every region; the same view
    // again only for the routes that changed.
    const bool newView = camera ? !viewKnown_ || view != lastView_ : !noCamera_;
    lastView_ = view;
    viewKnown_ = camera != nullptr;
    noCamera_ = camera == nullptr;
    if (!newView) {
        for (size_t slot : changed)
            if (slot < entries_.size()) Decide(entries_[slot], planes);
        return;
    }
    // A route inside the bounds of a region inside those of a block is seen only where both are.
    const auto visible = [planes](const glm::vec3& low, const glm::vec3& high) {
        return !planes || planes->Visible((low + high) * 0.5f, (high - low) * 0.5f);
    };
    for (Block& block : blocks_) {
        const bool blockSeen = visible(block.low, block.high);
        // A block that has just gone out of sight is still walked once, to stop its vehicles. From
        // then on it costs one box test until it is seen or a route in it changes.
        if (!blockSeen && block.resting) continue;
        for (uint32_t index : block.regions) {
            Region& region = regions_[index];
            // In an unseen block the region's own test is skipped and its vehicles are stopped
            // without testing their routes.
            const bool seen = blockSeen && visible(region.low, region.high);
            if (!seen && region.resting) continue;
            for (size_t slot : region.slots) {
                Entry& entry = entries_[slot];
                if (seen) Decide(entry, planes);
                else Drive(entry, false);
            }
            region.resting = !seen;
        }
        block.resting = !blockSeen;
    }
}

size_t TrafficInView::drivingCount() {
    const auto& entries = Get().entries_;
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.driving; }));
}

}  // namespace hexmoor::chains

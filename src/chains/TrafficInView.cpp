#include "chains/TrafficInView.h"

#include <algorithm>

#include "chains/Traffic.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FrustumPlanes.h"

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
    vehicle->viewSlot_ = view.entries_.size();
    view.entries_.push_back({vehicle});
    view.changed_.push_back(vehicle->viewSlot_);
    vehicle->SetUpdating(platform::Component::kUpdate, true);
}

void TrafficInView::Remove(Traffic* vehicle) {
    TrafficInView& view = Get();
    const size_t slot = vehicle->viewSlot_;
    if (slot >= view.entries_.size() || view.entries_[slot].vehicle != vehicle) return;
    vehicle->viewSlot_ = Traffic::kNoViewSlot;
    if (slot + 1 < view.entries_.size()) {
        view.entries_[slot] = view.entries_.back();
        view.entries_[slot].vehicle->viewSlot_ = slot;
        if (view.entries_[slot].changed) view.changed_.push_back(slot);
    }
    view.entries_.pop_back();
}

void TrafficInView::RouteChanged(Traffic* vehicle) {
    TrafficInView& view = Get();
    const size_t slot = vehicle->viewSlot_;
    if (slot >= view.entries_.size() || view.entries_[slot].vehicle != vehicle) return;
    Entry& entry = view.entries_[slot];
    if (entry.changed) return;
    entry.changed = true;
    view.changed_.push_back(slot);
}

void TrafficInView::Drive(Entry& entry, bool driving) {
    if (entry.driving == driving) return;
    entry.driving = driving;
    entry.vehicle->SetUpdating(platform::Component::kUpdate, driving);
}

void TrafficInView::Decide(Entry& entry, const platform::FrustumPlanes* frustum) {
    if (entry.changed) {
        entry.changed = false;
        const Traffic& t = *entry.vehicle;
        glm::vec3 low = t.transform()->position(), high = low;
        for (const auto& point : t.wayPoints) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        entry.centre = (low + high) * 0.5f;
        entry.half = (high - low) * 0.5f + kRouteMargin;
    }
    Drive(entry, !frustum || frustum->Visible(entry.centre, entry.half));
}

void TrafficInView::Refresh() { Get().Choose(); }

void TrafficInView::Choose() {
    platform::Camera* camera = platform::Camera::main();
    std::vector<size_t> changed;
    changed.swap(changed_);
    const glm::mat4 view = camera ? camera->projectionMatrix() * camera->worldToCameraMatrix() : glm::mat4(0.0f);
    const platform::FrustumPlanes frustum = platform::FrustumPlanes::Of(view);
    const platform::FrustumPlanes* planes = camera ? &frustum : nullptr;
    // A new view (or the first frame without a camera) is a choice for every vehicle; the same
    // view again only for the routes that changed.
    const bool newView = camera ? !viewKnown_ || view != lastView_ : !noCamera_;
    lastView_ = view;
    viewKnown_ = camera != nullptr;
    noCamera_ = camera == nullptr;
    if (newView) {
        for (Entry& entry : entries_) Decide(entry, planes);
        return;
    }
    for (size_t slot : changed)
        if (slot < entries_.size() && entries_[slot].changed) Decide(entries_[slot], planes);
}

size_t TrafficInView::drivingCount() {
    const auto& entries = Get().entries_;
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.driving; }));
}

}  // namespace hexmoor::chains

/*
 * Listens to the traffic route event while enabled and writes each route under a key built from
 * the vehicle's name, so a newer route replaces the one stored under that name.
 */
#include "persistence/SaveDataTransport.h"

#include "chains/Traffic.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/CompoundPrefs.h"

namespace hexmoor::persistence {

void SaveDataTransport::OnEnable() {
    if (subscribed_) return;
    chains::Traffic::SaveWayPointsEvent.Subscribe(this, &SaveDataTransport::SaveWayPoints);
    subscribed_ = true;
}

void SaveDataTransport::OnDisable() {
    if (!subscribed_) return;
    chains::Traffic::SaveWayPointsEvent.Unsubscribe(this, &SaveDataTransport::SaveWayPoints);
    subscribed_ = false;
}

void SaveDataTransport::SaveWayPoints(const std::string& name, const std::vector<platform::Vector3>& wayPoints) {
    // An empty name would give the bare key " WayPoints", which all nameless vehicles would share.
    if (name.empty()) {
        platform::Log::Error("SaveDataTransport: a vehicle without a name cannot store its route");
        return;
    }
    platform::CompoundPrefs::SetVector3List(PrefsKeys::WayPoints(name), wayPoints);
}

}  // namespace hexmoor::persistence

#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::persistence {

// Stores the route of each vehicle of a free game under "<vehicle name> WayPoints", every time the
// vehicle has worked out its path. Belongs in the "Game" scene beside SaveLoadFreeGame; the vehicles
// raise the route event only in free play.
class SaveDataTransport : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void SaveWayPoints(const std::string& name, const std::vector<platform::Vector3>& wayPoints);

private:
    bool subscribed_ = false;
};

}  // namespace hexmoor::persistence

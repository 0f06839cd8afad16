#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// A ribbon through points (in the object's space, or the world's), lying flat across `normal`:
// outlines on the board such as the hexagons of free places.
class LineRenderer : public Component {
public:
    std::vector<Vector3> points;
    bool loop = false;
    bool useWorldSpace = false;
    float width = 0.05f;
    Vector4 color{1.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};  // the ribbon faces this way (object space)
    float pulse = 0.0f;                // alpha pulses by this much (0 to 1) about twice a second

    ~LineRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexmoor::platform

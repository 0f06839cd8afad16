#pragma once
#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace hexmoor::input {

// What the touch and the desktop camera share: the pan speed that ramps up while panning goes on,
// and the box the camera's position is kept in.
struct PanSpeedRamp {
    // While `panning`, the ramp climbs by dt / secToMaxSpeed and the speed follows it from min to
    // max; otherwise both start again from the minimum.
    static void Step(bool panning, float dt, float minSpeed, float maxSpeed, float secToMaxSpeed, float& panIncrease,
                     float& panSpeed) {
        if (panning) {
            panIncrease += dt / secToMaxSpeed;
            panSpeed = platform::Mathf::Lerp(minSpeed, maxSpeed, platform::Mathf::Clamp01(panIncrease));
        } else {
            panSpeed = minSpeed;
            panIncrease = 0.0f;
        }
    }
    // Clamps y, z and x to their ranges (min first, inclusive); `pos` keeps the result.
    static void Clamp(platform::Transform* t, platform::Vector2 height, platform::Vector2 length, platform::Vector2 width,
                      platform::Vector3& pos) {
        pos = t->position();
        pos.y = platform::Mathf::Clamp(pos.y, height.x, height.y);
        pos.z = platform::Mathf::Clamp(pos.z, length.x, length.y);
        pos.x = platform::Mathf::Clamp(pos.x, width.x, width.y);
        t->SetPosition(pos);
    }
    // Clamps a move from `before` to the current position: no axis ends further outside its range
    // than it was before the move, and an axis already outside is not pulled in.
    static void ClampMove(platform::Transform* t, platform::Vector3 before, platform::Vector2 height,
                          platform::Vector2 length, platform::Vector2 width, platform::Vector3& pos) {
        const auto bound = [](float value, float from, platform::Vector2 range) {
            return platform::Mathf::Clamp(value, std::min(range.x, from), std::max(range.y, from));
        };
        pos = t->position();
        pos.y = bound(pos.y, before.y, height);
        pos.z = bound(pos.z, before.z, length);
        pos.x = bound(pos.x, before.x, width);
        t->SetPosition(pos);
    }
};

}  // namespace hexmoor::input

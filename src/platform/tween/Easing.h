#pragma once
#include "platform/tween/Ease.h"

namespace hexmoor::platform {

// The easing curves: Evaluate(ease, 0) == 0 and Evaluate(ease, 1) == 1; the Back and Elastic curves
// leave [0, 1] on the way.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
    static constexpr float kBackOvershoot = 1.70158f;
};

}  // namespace hexmoor::platform

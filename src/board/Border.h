#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {

// The rectangular limit of the playing area: no place zone outside it is shown.
class Border : public platform::Component {
public:
    // Two opposite corner markers of the area (scene objects, so the layout can move them).
    platform::Ref<platform::GameObject> topLeftPos;
    platform::Ref<platform::GameObject> bottomRightPos;

    // The box of the last test: centre at the markers' midpoint, size their distance on each axis.
    platform::Vector3 boxCenter{0.0f};
    platform::Vector3 boxSize{0.0f};

    // Whether `position` lies within the box spanned by the two markers, edges included. A marker
    // pair that shares a coordinate gives a flat box that only that exact coordinate passes.
    // Without both markers nothing is inside.
    bool isPositionInsideBorder(const platform::Vector3& position);

    // The scene's border while one is enabled, none otherwise. Borders register themselves, so the
    // place zones of a big board ask in constant time.
    static Border* Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexmoor::board

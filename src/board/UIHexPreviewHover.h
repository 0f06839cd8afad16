#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class Camera;
}

namespace hexmoor::board {

class UIDragAndDropZone;

// The tile in hand answers the pointer: while the pointer is over its drag zone the tile lifts a
// little off its card and the card brightens, easing in and out, so the player sees it can be taken.
class UIHexPreviewHover : public platform::Component {
public:
    platform::Ref<UIDragAndDropZone> zone;
    // The picture's cell, lifted along its up axis.
    platform::Ref<platform::GameObject> picture;
    // The camera that paints the card behind the picture.
    platform::Ref<platform::Camera> cardCamera;
    // The card's colour under the pointer (at rest it keeps the camera's own).
    glm::vec4 cardHoverColor{1.0f};
    float liftHeight = 0.16f;
    // Share of the hover look gained or lost per second.
    float easeSpeed = 8.0f;

    void Start() override;
    void Update() override;

private:
    // 0 at rest, 1 fully hovered.
    float amount_ = 0.0f;
    platform::Vector3 restPosition_{0.0f};
    glm::vec4 cardColor_{1.0f};
};

}  // namespace hexmoor::board

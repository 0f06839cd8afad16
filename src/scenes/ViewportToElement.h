#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class RectTransform;
}

namespace hexmoor::scenes {

// Keeps a camera's viewport on the screen rectangle of an interface element, so a 3D picture (the
// tile in hand) sits exactly in its panel at any window size.
class ViewportToElement : public platform::Component {
public:
    platform::Ref<platform::RectTransform> element;
    void LateUpdate() override;
};

}  // namespace hexmoor::scenes

#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace hexmoor::platform {

// Scales the canvas on its object: a constant factor, or so that the reference resolution fills the
// screen, matching its width (0), its height (1) or a logarithmic blend between them.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.0f;

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace hexmoor::platform

/*
 * Computes a canvas scale, either fixed or from the screen's ratios to a reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace hexmoor::platform {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at match 0.5 give 1,
    // not the plain average 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace hexmoor::platform

#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace hexmoor::platform {

// A coloured rectangle or sprite, optionally with rounded corners, or filled in part
// (horizontally, vertically or radially) by fillAmount.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // named sprite; "" draws the plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    float cornerRadius = 0.0f;
    // Above 0 only a line this many pixels wide is drawn, along the inside of the (rounded) edge.
    float outlineWidth = 0.0f;

    void Populate(UiDrawList& list, float groupAlpha) override;
};

}  // namespace hexmoor::platform

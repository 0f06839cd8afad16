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
    float cornerRadius = 0.0f;  // in the rect's units, scaled with it
    // Without a sprite. Above 0 only a line this wide (in the rect's units, scaled with it) is drawn
    // along the inside of the rounded edge.
    float outlineWidth = 0.0f;
    // Without a sprite: only the corners outside the rounding are drawn. Laid in the colour round it
    // over a picture drawn beneath the interface, it rounds the picture's corners.
    bool cornersOnly = false;

    void Populate(UiDrawList& list, float groupAlpha) override;
};

}  // namespace hexmoor::platform

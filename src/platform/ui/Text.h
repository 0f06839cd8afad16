#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace hexmoor::platform {

// A text label drawn inside its rectangle.
class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string text;
    float fontSize = 24.0f;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = false;

    // The size the text needs (exact with the renderer's font, approximate headless).
    glm::vec2 preferredSize() const;
    void Populate(UiDrawList& list, float groupAlpha) override;
};

}  // namespace hexmoor::platform

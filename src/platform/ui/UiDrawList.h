#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hexmoor::platform {

// What the interface asks the renderer to draw this frame, back to front, in screen pixels with the
// origin at the bottom left. The interface fills it; the renderer only reads it.
struct UiDrawItem {
    enum class Kind { Rect, Text };
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };
    Kind kind = Kind::Rect;
    glm::vec4 rect{0.0f};         // x, y, width, height
    glm::vec4 color{1.0f};        // straight RGBA, alpha already multiplied by group alpha
    std::string sprite;           // Rect: named sprite ("" = plain colour); drawn stretched
    float cornerRadius = 0.0f;    // Rect: rounded corners in pixels
    float outlineWidth = 0.0f;    // Rect without sprite: above 0, only a line this wide (pixels) along the edge
    bool cornersOnly = false;     // Rect without sprite: only the corners outside the rounding
    std::string text;             // Text: UTF-8
    float fontSize = 24.0f;       // Text: pixel height on screen (canvas scale applied)
    Align align = Align::Center;  // Text: horizontal alignment inside rect
    bool clip = false;            // clip to clipRect
    glm::vec4 clipRect{0.0f};
    // Rect: the part of the sprite shown, u0 v0 u1 v1 with v up (horizontal and vertical fills cut
    // both the rect and this).
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Rect: a radial fill shows this fraction of a full turn, starting at fillOrigin (0 bottom,
    // 1 right, 2 top, 3 left) and sweeping clockwise or not; 1 draws the whole rect.
    float radialFill = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Text: vertical alignment inside rect and wrapping between words at its width.
    VAlign valign = VAlign::Middle;
    bool wrap = false;
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    void Clear() { items.clear(); }
};

}  // namespace hexmoor::platform

#pragma once
#include "platform/core/Component.h"

namespace hexmoor::platform {

class RectTransform;

// The root of a tree of interface elements. A root screen-overlay canvas covers the screen and is
// drawn over the 3D view, canvases in ascending sorting order (ties: the order they were enabled).
// A canvas under another canvas is part of it unless it overrides the sorting.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder = 0;
    bool overrideSorting = false;

    // The screen pixels per reference unit: from a CanvasScaler on the same object, else 1.
    float scaleFactor() const;
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas whose draw and ray order this one follows (itself when root or overriding).
    Canvas* sortingCanvas();
    RectTransform* rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1.0f;
};

}  // namespace hexmoor::platform

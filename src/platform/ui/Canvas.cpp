/*
 * Registers a canvas with the UI system while it is enabled and finds its place among the canvases
 * above it. The walks up the parents pass over disabled canvases, so a canvas below only disabled
 * ones counts as root.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace hexmoor::platform {

void Canvas::Awake() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->SetCanvas(this);
}

void Canvas::OnEnable() { UiSystem::Get().RegisterCanvas(this); }
void Canvas::OnDisable() { UiSystem::Get().UnregisterCanvas(this); }

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // An enabled scaler takes precedence over the factor given to SetScaleFactor.
    if (scaler && scaler->enabled()) return scaler->ComputeScaleFactor(Screen::width, Screen::height);
    return scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    // Goes on to the top, so the highest enabled canvas wins.
    Canvas* root = this;
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

Canvas* Canvas::sortingCanvas() {
    if (overrideSorting || isRootCanvas()) return this;
    // Unlike rootCanvas, this stops at the nearest enabled ancestor that overrides sorting or is a
    // root.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled() && (c->overrideSorting || c->isRootCanvas()))
            return c;
    return this;
}

RectTransform* Canvas::rectTransform() { return GetComponent<RectTransform>(); }

}  // namespace hexmoor::platform

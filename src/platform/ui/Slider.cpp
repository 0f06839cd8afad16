/*
 * Keeps one value inside a range and maps it both ways: the value to anchors for the fill and
 * handle, a pointer position to a value. Value changes go through Set, which clamps, ignores a
 * value that is already held, updates the visuals and then notifies. Pressing and dragging share
 * UpdateDrag, which reaches Set by way of the normalized value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

float Slider::Clamp(float v) const {
    // std::clamp needs ordered bounds, so a range given backwards is sorted here. With min 10 and
    // max 0, normalizedValue still runs from 0 at 10 to 1 at 0.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    // Set does nothing when the value still fits, yet its fraction may differ, hence the separate
    // UpdateVisuals: a value of 1 fills all of 0 to 1 but a quarter of 0 to 4.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool sendCallback) {
    // NaN is unequal even to itself, so the no-change test below would not stop it.
    if (std::isnan(v)) return;
    v = Clamp(v);
    if (v == value_) return;
    // Stored and shown before the event, so a listener that reads the slider finds the new value.
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 min(0.0f), max(1.0f);
        // With n = 0.25 a left-to-right fill spans 0 to 0.25, a reversed one 0.75 to 1.
        if (reverse) min[axis] = 1.0f - n;
        else max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 min(0.0f), max(1.0f);
        min[axis] = max[axis] = reverse ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value runs along: the fill's (or handle's) parent, else the slider itself.
    RectTransform* area = GetComponent<RectTransform>();
    RectTransform* part = fillRect ? fillRect.get() : handleRect.get();
    if (part && part->transform()->parent())
        if (auto* p = part->transform()->parent()->gameObject()->GetComponent<RectTransform>()) area = p;
    if (!area) return;
    const glm::vec4 r = area->rect();
    const glm::vec2 local = area->ScreenToLocal(eventData.position);
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // An area without extent along the axis gives no fraction, and dividing by it must be avoided.
    if (r[2 + axis] <= 0.0f) return;
    // The rectangle is relative to the pivot, so its start is subtracted first: 200 wide with a
    // centred pivot starts at -100, and a local x of -50 gives 0.25.
    float n = std::clamp((local[axis] - r[axis]) / r[2 + axis], 0.0f, 1.0f);
    if (reverse) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != MouseButton::Left || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != MouseButton::Left || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace hexmoor::platform

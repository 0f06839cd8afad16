/*
 * Builds one draw item from the element's screen rectangle, colour and sprite, cuts it down for a
 * partial fill and appends it to the draw list.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

void Image::Populate(UiDrawList& list, float groupAlpha) {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Rect;
    item.rect = rectTransform()->screenRect();
    item.color = drawColor(groupAlpha);
    item.sprite = sprite;
    // Corners and outlines are in the rect's units like its size: the canvas scale applies.
    const float scale = std::abs(transform()->lossyScale().y);
    item.cornerRadius = cornerRadius * scale;
    item.outlineWidth = outlineWidth * scale;
    item.cornersOnly = cornersOnly;
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        if (fillMethod == FillMethod::Radial360) {
            // A radial fill keeps the whole rectangle and hands the amount on with the item.
            item.radialFill = amount;
            item.fillOrigin = std::clamp(fillOrigin, 0, 3);
            item.fillClockwise = fillClockwise;
        } else {
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            const float full = item.rect[2 + axis];
            if (fillOrigin == 1) {  // from the right (or top)
                // The start moves so that the far edge stays put: x 100, width 200 and amount 0.25
                // give x 250, width 50, with uv starting at 0.75.
                item.rect[axis] += full * (1.0f - amount);
                item.uv[axis] = 1.0f - amount;
            } else {
                item.uv[2 + axis] = amount;
            }
            item.rect[2 + axis] = full * amount;
        }
    }
    // Invisible or empty items are not queued.
    if (item.color.a <= 0.0f || item.rect.z <= 0.0f || item.rect.w <= 0.0f) return;
    list.items.push_back(std::move(item));
}

}  // namespace hexmoor::platform

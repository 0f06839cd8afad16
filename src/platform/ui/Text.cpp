/*
 * Turns a label into one draw item with its screen rectangle, colour, scaled font size and
 * alignment; empty or fully transparent text adds none.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasure.h"

namespace hexmoor::platform {

glm::vec2 Text::preferredSize() const { return TextMeasure::Measure(text, fontSize); }

void Text::Populate(UiDrawList& list, float groupAlpha) {
    if (text.empty()) return;
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = rectTransform()->screenRect();
    item.color = drawColor(groupAlpha);
    if (item.color.a <= 0.0f) return;
    item.text = text;
    // Sized in reference units like the rectangle: the canvas scale (and any scale above) applies.
    item.fontSize = fontSize * std::abs(transform()->lossyScale().y);
    item.wrap = wrap;
    // The enum lists three rows of three, so the remainder by 3 is the column and the quotient the
    // row: MiddleRight is 5, column 2 and row 1. Reordering it would break this.
    const int a = static_cast<int>(alignment);
    item.align = a % 3 == 0 ? UiDrawItem::Align::Left : a % 3 == 1 ? UiDrawItem::Align::Center : UiDrawItem::Align::Right;
    item.valign = a / 3 == 0 ? UiDrawItem::VAlign::Top : a / 3 == 1 ? UiDrawItem::VAlign::Middle : UiDrawItem::VAlign::Bottom;
    list.items.push_back(std::move(item));
}

}  // namespace hexmoor::platform

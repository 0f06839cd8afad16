/*
 * Turns the interface's draw list into quads and text in the batcher, then flushes them in one go
 * under a pixel projection. Draw walks the items in list order, so later ones land over earlier
 * ones, and hands text to AddText, which works out the wrapping, alignment and baseline. The
 * batcher is cleared first and belongs to the caller.
 */
#include "platform/render/gl/InterfacePass.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Font.h"
#include "platform/render/gl/QuadBatcher.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

void InterfacePass::Draw(const UiDrawList& list, int width, int height, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats) {
    if (list.items.empty()) return;
    glViewport(0, 0, width, height);
    // One unit is one pixel and y grows upwards from the bottom edge, so an item's top is rect.y +
    // rect.w.
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    quads.Clear();
    for (const UiDrawItem& it : list.items) {
        if (it.color.a <= 0.0f) continue;
        const glm::vec2 half{it.rect.z * 0.5f, it.rect.w * 0.5f};
        if (half.x <= 0 || half.y <= 0) continue;
        if (it.kind == UiDrawItem::Kind::Rect) {
            const GLuint tex = textures.Texture(it.sprite);
            quads.Begin(tex, it.clip, it.clipRect);
            quads.PushQuad({it.rect.x + half.x, it.rect.y + half.y, 0.0f}, {half.x, 0, 0}, {0, half.y, 0}, half, {0, 1, 1, 0}, it.cornerRadius,
                           tex ? QuadBatcher::kSprite : QuadBatcher::kRounded, it.color, glm::vec4(it.outlineWidth, it.cornersOnly ? 1.0f : 0.0f, 0, 0));
        } else if (!it.text.empty()) {
            quads.Begin(0, it.clip, it.clipRect);
            AddText(it, quads);
        }
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quads.Flush(textures, ortho, {0, 0, static_cast<float>(width), static_cast<float>(height)}, false, stats);
}

void InterfacePass::AddText(const UiDrawItem& it, QuadBatcher& quads) {
    Font& f = Font::Default();
    const std::string wrapped = it.wrap ? f.Wrap(it.text, it.fontSize, it.rect.z) : std::string();
    // Refers to `wrapped` or to the item's own string, which spares a copy when nothing is
    // wrapped.
    const std::string& text = it.wrap ? wrapped : it.text;
    const glm::vec2 block = f.MeasureBlock(text, it.fontSize);
    // Also the share of the width where the anchor sits: a rectangle at x 100, 200 wide, gives
    // 100, 200 or 300.
    const float align = it.align == UiDrawItem::Align::Left ? 0.0f : it.align == UiDrawItem::Align::Center ? 0.5f : 1.0f;
    const float x = it.rect.x + it.rect.z * align;
    // The block's top sits an ascent above the first baseline.
    const float top = it.valign == UiDrawItem::VAlign::Top      ? it.rect.y + it.rect.w
                      : it.valign == UiDrawItem::VAlign::Bottom ? it.rect.y + block.y
                                                                : it.rect.y + it.rect.w * 0.5f + block.y * 0.5f;
    // With y 100, height 40, a block 20 high and an ascent of 15, centred text has its top at 130
    // and its baseline at 115.
    const float baseline = top - f.Ascent(it.fontSize);
    // Centring can land on half a pixel; rounding puts the origin on a whole one.
    quads.PushText(text, it.fontSize, align, {std::round(x), std::round(baseline), 0}, {1, 0, 0}, {0, 1, 0}, 1.0f, it.color, glm::vec4(0.0f));
}

}  // namespace hexmoor::platform

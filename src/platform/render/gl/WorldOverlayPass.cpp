/*
 * Gathers the visible lines, sprites and labels of one camera into a shared quad batch and draws
 * them with a single flush. Draw clears the batch, then adds lines, sprites and labels in that
 * order, so later kinds blend over earlier ones. Each kind is reduced to world-space quads: lines
 * become ribbons, sprites become rectangles and labels become runs of text. Blending is set just
 * before the flush and is left enabled afterwards.
 */
#include "platform/render/gl/WorldOverlayPass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/QuadBatcher.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

namespace {
bool Shown(const Component& c, const Camera& cam) {
    const GameObject* go = c.gameObject();
    return go->activeInHierarchy() && c.enabled() && cam.DrawsLayer(go->layer());
}
}  // namespace

void WorldOverlayPass::Draw(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats) {
    quads.Clear();
    quads.Begin(0);
    // Moves the sine from [-1, 1] to [0, 1]; a cycle takes about 1.57 (2π / 4) of unscaledTime.
    // All lines share the phase, so they pulse together.
    const float pulsePhase = std::sin(static_cast<float>(Time::unscaledTime) * 4.0f) * 0.5f + 0.5f;
    // AddLine needs the two points checked here: with none, its unsigned count - 1 would wrap
    // round.
    for (LineRenderer* l : RenderRegistry<LineRenderer>::items())
        if (Shown(*l, *view.camera) && l->points.size() >= 2) AddLine(*l, pulsePhase, quads);
    AddSprites(view, quads, textures);
    // The sprites leave the batch on the last one's texture, so it is set back to none before the
    // labels.
    quads.Begin(0);
    AddLabels(view, quads);
    // Lines, sprites and labels smooth their own edges, so they tell the edge-smoothing pass to keep
    // off them: what they cover drops from the frame's alpha (the scene's is 1 throughout).
    glEnable(GL_BLEND);
    // A fragment of alpha 0.25 over a frame alpha of 1 leaves 0.75, and a second one leaves
    // 0.5625.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    quads.Flush(textures, view.viewProj, view.pixelRect, true, stats);
}

// Makes one quad per segment, with neighbouring quads sharing the same offset at their common
// point so no gap opens at a corner. Four points give 4 segments in a loop and 3 in an open line.
void WorldOverlayPass::AddLine(const LineRenderer& l, float pulsePhase, QuadBatcher& quads) {
    const Transform* t = l.transform();
    std::vector<glm::vec3> pts;
    for (const auto& p : l.points) pts.push_back(l.useWorldSpace ? p : t->TransformPoint(p));
    const glm::vec3 n = glm::normalize(l.useWorldSpace ? l.normal : t->TransformDirection(l.normal));
    glm::vec4 color = l.color;
    // A pulse of 0 keeps the alpha steady; 0.5 lets it fall to half at the peak of the phase.
    color.a *= 1.0f - l.pulse * pulsePhase;
    const size_t count = pts.size();
    const size_t segments = l.loop ? count : count - 1;
    auto side = [&](size_t a, size_t b) {
        glm::vec3 d = pts[b % count] - pts[a % count];
        glm::vec3 s = glm::cross(n, d);
        // Two equal points, or a segment along the normal, give a zero cross product that cannot
        // be normalized, so a fixed direction stands in.
        return glm::length(s) > 1e-8f ? glm::normalize(s) : glm::vec3(1, 0, 0);
    };
    // Half the width along the bisector of the two segments at a point, so the ribbon bends at corners.
    auto miter = [&](size_t i) {
        // The dot product is the cosine of half the turn, and dividing by it keeps the ribbon's
        // width through the bend. For a right angle it is 0.707, so a half width of 1 reaches
        // 1.414 at the corner. The floor of 0.25 limits the spike of a sharp turn to four half
        // widths. Ends of an open line use their only segment's side.
        const float hw = l.width * 0.5f;
        bool hasPrev = l.loop || i > 0, hasNext = l.loop || i + 1 < count;
        glm::vec3 sp = hasPrev ? side((i + count - 1) % count, i) : side(i, i + 1);
        glm::vec3 sn = hasNext ? side(i, i + 1) : sp;
        glm::vec3 m = sp + sn;
        // When the line doubles back on itself the two sides cancel and there is no bisector to
        // normalize.
        if (glm::length(m) < 1e-6f) return sn * hw;
        m = glm::normalize(m);
        return m * (hw / std::max(0.25f, glm::dot(m, sn)));
    };
    for (size_t s = 0; s < segments; ++s) {
        const size_t a = s, b = (s + 1) % count;
        const glm::vec3 ma = miter(a), mb = miter(b);
        const glm::vec3 corners[4] = {pts[a] - ma, pts[b] - mb, pts[b] + mb, pts[a] + ma};
        quads.PushRibbon(corners, color);
    }
}

void WorldOverlayPass::AddSprites(const CameraView& view, QuadBatcher& quads, TextureCache& textures) {
    sprites_.clear();
    for (SpriteRenderer* s : RenderRegistry<SpriteRenderer>::items())
        if (Shown(*s, *view.camera)) sprites_.push_back(s);
    // Depth is measured along the view direction, not as straight distance. The stable sort keeps
    // ties in registry order, so equal sprites do not swap between frames for the sort's sake.
    std::stable_sort(sprites_.begin(), sprites_.end(), [&](SpriteRenderer* a, SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return glm::dot(a->transform()->position() - view.position, view.forward) >
               glm::dot(b->transform()->position() - view.position, view.forward);
    });
    for (SpriteRenderer* s : sprites_) {
        const Transform* t = s->transform();
        const glm::vec3 scale = t->lossyScale();
        // The absolute scale keeps the extents positive for a mirrored object.
        const glm::vec2 half = s->size * 0.5f * glm::vec2(std::abs(scale.x), std::abs(scale.y));
        const glm::vec3 r = s->faceCamera ? view.right : t->right(), u = s->faceCamera ? view.up : t->up();
        const GLuint tex = textures.Texture(s->sprite);
        quads.Begin(tex);
        // The corner radius is a share of the shorter side: half extents of 2 and 1 with a radius
        // of 0.25 give 0.5 world units. A sprite without a texture is drawn as a plain rounded
        // shape.
        quads.PushQuad(t->position(), r * half.x, u * half.y, half, {0, 1, 1, 0}, s->cornerRadius * 2.0f * std::min(half.x, half.y),
                       tex ? QuadBatcher::kSprite : QuadBatcher::kRounded, s->color);
    }
}

void WorldOverlayPass::AddLabels(const CameraView& view, QuadBatcher& quads) {
    Font& f = Font::Default();
    const float px = Font::kBakeSize;
    for (TextLabel* l : RenderRegistry<TextLabel>::items()) {
        if (!Shown(*l, *view.camera) || l->text.empty()) continue;
        const Transform* t = l->transform();
        const glm::vec3 r = l->faceCamera ? view.right : t->right(), u = l->faceCamera ? view.up : t->up();
        // World units per baked pixel, chosen so that a line of text is `size` tall before
        // scaling. With a line height of 40, a size of 0.5 and a scale of 2, the unit is 0.025 and
        // a line stands 1 unit high.
        const float unit = l->size * std::abs(t->lossyScale().y) / f.LineHeight(px);
        const glm::vec2 block = f.MeasureBlock(l->text, px);
        const float align = l->align == TextLabel::Align::Left ? 0.0f : l->align == TextLabel::Align::Center ? 0.5f : 1.0f;
        // Centre the block vertically on the object.
        const glm::vec3 origin = t->position() + u * ((block.y * 0.5f - f.Ascent(px)) * unit);
        quads.PushText(l->text, px, align, origin, r, u, unit, l->color, l->outlineColor);
    }
}

}  // namespace hexmoor::platform

#include "platform/render/gl/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/GroundPlane.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GpuMesh.h"

namespace hexmoor::platform {

namespace {
// The parts of the frustum's twelve edges inside the level slab lo.y <= y <= hi.y: the corners of
// the frustum's piece in the slab, whose bounds in x and z are the ground the camera sees.
bool SeenFootprint(const glm::mat4& viewProj, float bottom, float top, glm::vec2& min, glm::vec2& max) {
    const glm::mat4 inv = glm::inverse(viewProj);
    glm::vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = inv * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corner[i] = glm::vec3(p) / p.w;
    }
    min = glm::vec2(std::numeric_limits<float>::max());
    max = -min;
    bool any = false;
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (a & bit) continue;
            const glm::vec3 from = corner[a], to = corner[a | bit];
            float t0 = 0.0f, t1 = 1.0f;
            const float dy = to.y - from.y;
            if (std::abs(dy) < 1e-6f) {
                if (from.y < bottom || from.y > top) continue;
            } else {
                float ta = (bottom - from.y) / dy, tb = (top - from.y) / dy;
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                if (t0 > t1) continue;
            }
            for (float t : {t0, t1}) {
                const glm::vec3 p = from + (to - from) * t;
                min = glm::min(min, glm::vec2(p.x, p.z));
                max = glm::max(max, glm::vec2(p.x, p.z));
                any = true;
            }
        }
    return any;
}
}  // namespace

ShadowPass::Caster ShadowPass::Caster::OnGpu(const GpuMesh* mesh, GLuint buffer, size_t first, size_t stride, size_t count,
                                             glm::vec3 lo, glm::vec3 hi, uint64_t revision, uint8_t maps) {
    return {mesh, 0, mesh->indexTotal, nullptr, buffer, first, stride, count, lo, hi, revision, maps};
}

bool ShadowPass::Map::Create(int texels) {
    size = texels;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 16 bits are plenty: the depth range is fitted to the casters the view sees and receivers look
    // up a texel and a half off their surface; a 24-bit map takes twice the memory (4 bytes a texel).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering of a depth comparison: each lookup is already a 2x2 blend of lit and shaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

void ShadowPass::Map::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (texture) glDeleteTextures(1, &texture);
    fbo = texture = 0;
}

bool ShadowPass::Initialize() {
    glGenBuffers(1, &modelVbo_);
    return true;
}

bool ShadowPass::MakeMaps() {
    if (sharp_.texture || mapsFailed_) return !mapsFailed_;
    if (sharp_.Create(kSize) && contact_.Create(kContactSize)) return true;
    for (Map* m : {&sharp_, &contact_}) m->Release();
    mapsFailed_ = true;
    Log::Error("Renderer: no shadow maps; the world is drawn without shadows");
    return false;
}

void ShadowPass::Release() {
    depth_.Release();
    Forget();
    for (Map* m : {&sharp_, &contact_, &patches_[0].copy, &patches_[1].copy}) m->Release();
    mapsFailed_ = false;
    if (modelVbo_) glDeleteBuffers(1, &modelVbo_);
    modelVbo_ = 0;
}

bool ShadowPass::Fit(const CameraView& view, glm::vec3 lo, glm::vec3 hi, glm::mat4& lightViewProj, float& texelWorld, float* depthPerWorld) {
    glm::vec2 seenMin, seenMax;
    if (!SeenFootprint(view.viewProj, lo.y, hi.y, seenMin, seenMax)) return false;
    seenMin = glm::max(seenMin, glm::vec2(lo.x, lo.z));
    seenMax = glm::min(seenMax, glm::vec2(hi.x, hi.z));
    if (seenMin.x > seenMax.x || seenMin.y > seenMax.y) return false;
    // The light's turn alone, so that light-space coordinates of the world stay put as the camera moves.
    const glm::vec3 dir = glm::normalize(view.lightDir);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    glm::vec3 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p((i & 1) ? seenMax.x : seenMin.x, (i & 2) ? hi.y : lo.y, (i & 4) ? seenMax.y : seenMin.y);
        const glm::vec3 l = glm::vec3(lightView * glm::vec4(p, 1.0f));
        min = glm::min(min, l);
        max = glm::max(max, l);
    }
    // The square's size in steps of a quarter octave, its centre on whole texels. Never so small that
    // a texel is much finer than a pixel: the filter's few texels are what makes the edges soft.
    float size = std::max({max.x - min.x, max.y - min.y, kMinSize});
    size = std::exp2(std::ceil(std::log2(size) * 4.0f) / 4.0f);
    texelWorld = size / static_cast<float>(kSize);
    glm::vec2 centre = (glm::vec2(min) + glm::vec2(max)) * 0.5f;
    centre = glm::floor(centre / texelWorld + 0.5f) * texelWorld;
    const float half = size * 0.5f;
    const glm::mat4 proj = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half, min.z - 1.0f, max.z + 1.0f);
    lightViewProj = proj * lightView;
    // The maps' depth runs from 0 to 1 over the range.
    if (depthPerWorld) *depthPerWorld = 1.0f / (max.z - min.z + 2.0f);
    return true;
}

void ShadowPass::Bind() const {
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_2D, sharp_.texture);
    glActiveTexture(GL_TEXTURE0 + kContactUnit);
    glBindTexture(GL_TEXTURE_2D, contact_.texture);
    glActiveTexture(GL_TEXTURE0);
}

void ShadowPass::Render(CameraView& view, const std::vector<Caster>& casters, Renderer::Stats& stats) {
    view.shadow = {};
    if (!MakeMaps()) return;
    Bind();
    view.shadow.mapped = true;
    if (view.sunShadowStrength <= 0.0f || casters.empty() || !depth_.Get()) return;
    // The square fits every caster: what moves within the settled ones' bounds (a car on the board)
    // leaves it, and so the settled map, as it is.
    const bool anySettled = std::any_of(casters.begin(), casters.end(), [](const Caster& c) { return !c.instances; });
    const bool anyMoving = std::any_of(casters.begin(), casters.end(), [](const Caster& c) { return c.instances != nullptr; });
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    glm::vec3 movingLo = lo, movingHi = hi;
    // The farthest any caster's box reaches from the ground's centre, on the level.
    const glm::vec3 groundCentre = view.groundPlane ? view.groundPlane->transform()->position() : glm::vec3(0.0f);
    float farthest = 0.0f;
    auto reach = [&](const glm::vec3& boxLo, const glm::vec3& boxHi) {
        const glm::vec2 d = glm::max(glm::abs(glm::vec2(boxLo.x, boxLo.z) - glm::vec2(groundCentre.x, groundCentre.z)),
                                     glm::abs(glm::vec2(boxHi.x, boxHi.z) - glm::vec2(groundCentre.x, groundCentre.z)));
        farthest = std::max(farthest, glm::length(d));
    };
    for (const Caster& c : casters) {
        if (!c.instances) {
            lo = glm::min(lo, c.lo);
            hi = glm::max(hi, c.hi);
            reach(c.lo, c.hi);
            continue;
        }
        const auto* bytes = static_cast<const uint8_t*>(c.instances);
        for (size_t i = 0; i < c.count; ++i) {
            const glm::mat4& m = *reinterpret_cast<const glm::mat4*>(bytes + i * c.stride);
            const glm::vec3 centre = glm::vec3(m * glm::vec4(c.mesh->centre, 1.0f));
            const float r = c.mesh->radius * std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
            movingLo = glm::min(movingLo, centre - r);
            movingHi = glm::max(movingHi, centre + r);
            reach(centre - r, centre + r);
        }
    }
    lo = glm::min(lo, movingLo);
    hi = glm::max(hi, movingHi);
    // Nothing below the ground shows; above it, the ground is the lowest receiver.
    if (view.groundPlane) lo.y = view.groundPlane->transform()->position().y;
    if (lo.y > hi.y) return;
    // While the view and the settled casters stay, the square stays as long as what moves keeps
    // within the box it was fitted to: a tile dropping onto the board's rim, which reaches out of the
    // settled ones' bounds, costs the settled map one drawing, not one a frame.
    bool kept = anySettled && settled_.valid && view.viewProj == fitted_.view && glm::all(glm::greaterThanEqual(lo, fitted_.lo)) &&
                glm::all(glm::lessThanEqual(hi, fitted_.hi));
    if (kept) {
        Describe(casters, true, settled_.square, wanted_);
        kept = wanted_ == settled_;
    }
    glm::mat4 lightViewProj = settled_.square;
    if (!kept) {
        if (!Fit(view, lo, hi, lightViewProj, fitted_.texelWorld, &fitted_.depthPerWorld)) return;
        fitted_ = {view.viewProj, lo, hi, fitted_.texelWorld, fitted_.depthPerWorld};
        Describe(casters, true, lightViewProj, wanted_);
    }
    const float texelWorld = fitted_.texelWorld, depthPerWorld = fitted_.depthPerWorld;
    if (anySettled && !(wanted_ == settled_)) {
        std::swap(settled_, wanted_);
        Draw(casters, true, nullptr, lightViewProj, stats);
        ++stats.shadowSettledDraws;
        for (Patch& p : patches_) p.held = false;
        moving_.valid = false;
    }
    if (anyMoving || patches_[0].held || patches_[1].held) {
        Describe(casters, false, lightViewProj, wanted_);
        if (!(wanted_ == moving_)) {
            Restore();
            std::swap(moving_, wanted_);
            if (anyMoving) {
                // Where the moving casters' bounds fall in the light's clip space.
                glm::vec4 clip(1.0f, 1.0f, -1.0f, -1.0f);
                for (int i = 0; i < 8; ++i) {
                    const glm::vec3 p((i & 1) ? movingHi.x : movingLo.x, (i & 2) ? movingHi.y : movingLo.y, (i & 4) ? movingHi.z : movingLo.z);
                    const glm::vec4 q = lightViewProj * glm::vec4(p, 1.0f);
                    clip = glm::vec4(glm::min(glm::vec2(clip), glm::vec2(q)), glm::max(glm::vec2(clip.z, clip.w), glm::vec2(q)));
                }
                if (anySettled) Save(clip);
                else settled_.valid = false;  // the maps hold nothing of the settled casters now
                Draw(casters, false, anySettled ? &clip : nullptr, lightViewProj, stats);
                ++stats.shadowMovingDraws;
            }
        }
    }
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    view.shadow.matrix = toTexture * lightViewProj;
    view.shadow.strength = view.sunShadowStrength;
    view.shadow.normalOffset = 1.5f * texelWorld;
    view.shadow.contactLift = 0.05f * depthPerWorld;
    // A shadow falls from the casters' tops to the ground along the light; the foot's shade blurs a
    // texel or two of the coarse map beyond them.
    const glm::vec3 dir = glm::normalize(view.lightDir);
    if (view.groundPlane && std::abs(dir.y) > 0.05f) {
        const float thrown = (hi.y - lo.y) * glm::length(glm::vec2(dir.x, dir.z)) / std::abs(dir.y);
        view.shadow.groundReach = farthest + thrown + 2.0f * texelWorld * (kSize / kContactSize) + view.shadow.normalOffset;
    }
}

void ShadowPass::Describe(const std::vector<Caster>& casters, bool onGpu, const glm::mat4& lightViewProj, Content& into) {
    into.runs.clear();
    into.models.clear();
    into.square = lightViewProj;
    into.valid = true;
    for (const Caster& c : casters) {
        const auto* bytes = static_cast<const uint8_t*>(c.instances);
        if ((bytes == nullptr) != onGpu) continue;
        if (bytes)
            for (size_t i = 0; i < c.count; ++i) into.models.push_back(*reinterpret_cast<const glm::mat4*>(bytes + i * c.stride));
        into.runs.push_back({c.mesh, c.mesh->version, c.firstIndex, c.indexCount, c.buffer, c.first, c.count, c.revision, c.maps});
    }
}

ShadowPass::TexelRect ShadowPass::Texels(const Map& map, const glm::vec4& clip) {
    // A texel more on every side for rounding; orthographic, so clip space is the map's own.
    auto texel = [&](float v, auto round) {
        return std::clamp(static_cast<int>(round((v * 0.5f + 0.5f) * static_cast<float>(map.size))), 0, map.size);
    };
    auto down = [](float v) { return std::floor(v) - 1.0f; };
    auto up = [](float v) { return std::ceil(v) + 1.0f; };
    return {texel(clip.x, down), texel(clip.y, down), texel(clip.z, up), texel(clip.w, up)};
}

void ShadowPass::Save(const glm::vec4& clip) {
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glDisable(GL_SCISSOR_TEST);
    for (int i = 0; i < 2; ++i) {
        Map& map = i == 0 ? sharp_ : contact_;
        Patch& patch = patches_[i];
        patch.rect = Texels(map, clip);
        patch.held = !patch.rect.empty();
        if (!patch.held) continue;
        const int side = std::max(patch.rect.x1 - patch.rect.x0, patch.rect.y1 - patch.rect.y0);
        if (patch.copy.size < side) {
            // Grown in powers of two, up to the map's size: a car needs a few dozen texels.
            int size = 32;
            while (size < side) size *= 2;
            patch.copy.Release();
            if (!patch.copy.Create(std::min(size, map.size))) {
                patch.copy.Release();
                patch.held = false;
                settled_.valid = false;  // nothing to put back: the settled casters are drawn anew next time
                continue;
            }
        }
        const TexelRect& r = patch.rect;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, map.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, patch.copy.fbo);
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, 0, 0, r.x1 - r.x0, r.y1 - r.y0, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void ShadowPass::Restore() {
    if (!patches_[0].held && !patches_[1].held) return;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glDisable(GL_SCISSOR_TEST);
    for (int i = 0; i < 2; ++i) {
        Patch& patch = patches_[i];
        if (!patch.held) continue;
        const TexelRect& r = patch.rect;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, patch.copy.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (i == 0 ? sharp_ : contact_).fbo);
        glBlitFramebuffer(0, 0, r.x1 - r.x0, r.y1 - r.y0, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        patch.held = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void ShadowPass::Draw(const std::vector<Caster>& casters, bool onGpu, const glm::vec4* within, const glm::mat4& lightViewProj,
                      Renderer::Stats& stats) {
    GLint previous = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Both faces: tiles are open underneath.
    glDisable(GL_CULL_FACE);
    ShaderProgram& depth = *depth_.Get();
    depth.Use();
    depth.Set("uLightViewProj", lightViewProj);
    if (!onGpu) {
        glBindBuffer(GL_ARRAY_BUFFER, modelVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(moving_.models.size() * sizeof(glm::mat4)), moving_.models.data(),
                     GL_STREAM_DRAW);
    }
    for (Map* map : {&sharp_, &contact_}) {
        glBindFramebuffer(GL_FRAMEBUFFER, map->fbo);
        glViewport(0, 0, map->size, map->size);
        if (within) {
            const TexelRect r = Texels(*map, *within);
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x0, r.y0, std::max(r.x1 - r.x0, 0), std::max(r.y1 - r.y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        // A slope-scaled offset keeps lit faces off their own depth in the sharp map. Only the ground
        // reads the coarse one, lifted instead: there the offset of its large texels would push the
        // tiles' tops below the ground beside them.
        if (map == &sharp_) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 2.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        DrawCasters(casters, onGpu, map == &sharp_ ? kSharpMap : kContactMap, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ShadowPass::DrawCasters(const std::vector<Caster>& casters, bool onGpu, uint8_t map, Renderer::Stats& stats) {
    size_t copied = 0;  // instances of the casters in memory before this one, in modelVbo_
    for (const Caster& c : casters) {
        const bool inMemory = c.instances != nullptr;
        if (inMemory == onGpu) continue;
        if (!(c.maps & map)) {
            if (inMemory) copied += c.count;
            continue;
        }
        const size_t stride = inMemory ? sizeof(glm::mat4) : c.stride;
        const size_t base = (inMemory ? copied : c.first) * stride;
        glBindVertexArray(c.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, inMemory ? modelVbo_ : c.buffer);
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), (void*)(base + col * sizeof(glm::vec4)));
        // The tint is not read here, but its array stays enabled: keep it inside this buffer.
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), (void*)base);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT, (void*)(c.firstIndex * sizeof(uint32_t)),
                                static_cast<GLsizei>(c.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(c.indexCount / 3) * static_cast<int64_t>(c.count);
        if (inMemory) copied += c.count;
    }
    glBindVertexArray(0);
}

}  // namespace hexmoor::platform

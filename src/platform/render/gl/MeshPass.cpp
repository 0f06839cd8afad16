/*
 * Turns the batcher's lists into instanced GL draws with two programs: mesh_ takes its material
 * from uniforms, merged_ looks materials up in a table texture. DrawOpaque has to come first in a
 * frame, because it chooses both programs and uploads the instances that DrawTransparent later
 * reads without a new upload. The batcher's lists must therefore stay as they are between the two
 * calls. Instances of many draws share one buffer, and each draw points the mesh's vertex array at
 * its own stretch of it.
 */
#include "platform/render/gl/MeshPass.h"

#include <cstddef>

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

bool MeshPass::Initialize() {
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &mergedVbo_);
    return true;
}

void MeshPass::Release() {
    for (int shadows = 0; shadows < 2; ++shadows) {
        meshPrograms_[shadows].Release();
        mergedPrograms_[shadows].Release();
    }
    // These pointers came from the variants released above, so they are cleared with them; a null
    // mesh_ also makes DrawTransparent skip its draws.
    mesh_ = merged_ = nullptr;
    for (GLuint* b : {&instanceVbo_, &mergedVbo_}) {
        if (*b) glDeleteBuffers(1, b);
        *b = 0;
    }
}

void MeshPass::DrawOpaque(const CameraView& view, MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    // Both programs of the variant in use are linked with the first world drawn, so that none is
    // linked in the middle of play.
    const bool any = !batches.draws().empty() || batches.mergedCount() > 0 || !batches.chunkRuns().empty();
    // Index 1 is the variant compiled with SHADOWS, index 0 the one without.
    const int shadows = view.shadow.mapped ? 1 : 0;
    mesh_ = any ? meshPrograms_[shadows].Get() : nullptr;
    merged_ = any ? mergedPrograms_[shadows].Get() : nullptr;
    // With nothing to draw or no working program, mesh_ stays null for the frame, and the one-draw
    // meshes are skipped too.
    if (!mesh_) return;
    mesh_->Use();
    view.SetSceneUniforms(*mesh_);
    mesh_->Set("uTex", 0);
    const auto& instances = batches.instances();
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The whole list goes up at once, transparent instances included, since the draws of both
        // passes index into it with `first`.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshBatcher::Instance)), instances.data(),
                     GL_STREAM_DRAW);
    }
    DrawGeneral(batches, 0, batches.opaqueDraws(), textures, stats);
    DrawMerged(view, batches, textures, stats);
    glBindVertexArray(0);
}

void MeshPass::DrawTransparent(const CameraView& view, const MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats) {
    // Draws from opaqueDraws() onwards are the transparent ones, so equal sizes mean there are
    // none.
    if (mesh_ && batches.draws().size() > batches.opaqueDraws()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        mesh_->Use();
        view.SetSceneUniforms(*mesh_);
        mesh_->Set("uTex", 0);
        glEnable(GL_BLEND);
        // Colour blends by source alpha while alpha adds up as coverage: 0.5 drawn over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is tested but not written, so opaque things still hide these surfaces while a
        // transparent one does not cut out another behind it.
        glDepthMask(GL_FALSE);
        DrawGeneral(batches, batches.opaqueDraws(), batches.draws().size(), textures, stats);
    }
    glBindVertexArray(0);
    // Runs even when nothing was transparent, so the caller finds blending on and no vertex array
    // bound either way.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws the range [from, to) of draws(). Attributes 4 to 7 take the four columns of the model
// matrix and 8 the tint.
void MeshPass::DrawGeneral(const MeshBatcher& batches, size_t from, size_t to, TextureCache& textures, Renderer::Stats& stats) {
    using Instance = MeshBatcher::Instance;
    const Material* bound = nullptr;
    for (size_t i = from; i < to; ++i) {
        const MeshBatcher::Draw& d = batches.draws()[i];
        // Materials are compared by address and bound only on a change. `bound` starts null on
        // each call, so no uniforms are assumed to survive from an earlier pass.
        if (d.material != bound) {
            bound = d.material;
            BindMaterial(*d.material, textures);
        }
        glBindVertexArray(d.mesh->vao);
        // glVertexAttribPointer records the buffer bound at that moment, so this bind has to
        // precede the pointers below.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // The draw call has no base instance, so the pointers themselves are moved. An Instance is
        // 80 bytes (64 of matrix, 16 of tint): with first = 3 the matrix starts at byte 240 and
        // the tint at 304.
        const size_t base = d.first * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + c * sizeof(glm::vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + offsetof(Instance, tint)));
        const auto& sub = d.mesh->submeshes[d.submesh];
        // A submesh is a pair of first index and index count; the first is scaled to bytes, as the
        // index buffer's offset requires.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.second), GL_UNSIGNED_INT, (void*)(sub.first * sizeof(uint32_t)),
                                static_cast<GLsizei>(d.count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(d.count);
        // Widened before multiplying so that large instance counts do not overflow an int: 36
        // indices drawn 100 times count as 1200 triangles.
        stats.triangles += static_cast<int64_t>(sub.second / 3) * static_cast<int64_t>(d.count);
    }
}

void MeshPass::BindMaterial(const Material& m, TextureCache& textures) {
    mesh_->Set("uColor", m.color);
    mesh_->Set("uSecondary", m.secondaryColor);
    mesh_->Set("uEmission", m.emission);
    mesh_->Set("uSpecular", m.specular);
    mesh_->Set("uUnlit", m.unlit ? 1 : 0);
    mesh_->Set("uTexScale", m.textureScale);
    mesh_->Set("uFlow", m.flow);
    const GLuint tex = textures.Texture(m.texture);
    mesh_->Set("uHasTexture", tex ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    // Without a texture the white one is bound, so the sampler has a valid image whichever way
    // uHasTexture points.
    glBindTexture(GL_TEXTURE_2D, tex ? tex : textures.white());
    mesh_->Set("uDoubleSided", m.doubleSided ? 1 : 0);
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

void MeshPass::DrawMerged(const CameraView& view, MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats) {
    if (!merged_ || (batches.mergedCount() == 0 && batches.chunkRuns().empty())) return;
    batches.materials().Upload(textures);
    // The batches' lists are joined end to end so that one upload serves them all; the draws below
    // find their parts again by a running offset.
    mergedInstances_.clear();
    for (size_t i = 0; i < batches.mergedCount(); ++i)
        mergedInstances_.insert(mergedInstances_.end(), batches.merged(i).list.begin(), batches.merged(i).list.end());
    merged_->Use();
    view.SetSceneUniforms(*merged_);
    merged_->Set("uMaterials", 1);
    merged_->Set("uSurfaces", 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, batches.materials().texture());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures.surfaces());
    glActiveTexture(GL_TEXTURE0);
    // Set anew because a double-sided material in DrawGeneral may have left culling off.
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (!mergedInstances_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedInstances_.size() * sizeof(MergedInstance)), mergedInstances_.data(),
                     GL_STREAM_DRAW);
    }
    size_t first = 0;
    for (size_t i = 0; i < batches.mergedCount(); ++i) {
        const MeshBatcher::MergedBatch& b = batches.merged(i);
        // Must walk the batches in the order they were joined: lists of 3, 5 and 2 instances start
        // at 0, 3 and 8.
        DrawInstances(*b.mesh, mergedVbo_, first, b.list.size(), stats);
        first += b.list.size();
    }
    // Static runs bring their own buffer and offset, so nothing is uploaded for them here.
    for (const ChunkBatches::Run& run : batches.chunkRuns()) DrawInstances(*run.mesh, run.buffer, run.first, run.count, stats);
    glBindVertexArray(0);
    mesh_->Use();
}

void MeshPass::DrawInstances(const GpuMesh& mesh, GLuint buffer, size_t first, size_t count, Renderer::Stats& stats) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The matrix is read from the very start of MergedInstance, so its four columns must remain
    // the first thing in that struct.
    const size_t base = first * sizeof(MergedInstance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MergedInstance), (void*)(base + c * sizeof(glm::vec4)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MergedInstance), (void*)(base + offsetof(MergedInstance, tint)));
    // Attribute 10 is switched on just for this draw. The setting is stored in the mesh's vertex
    // array, which DrawGeneral also uses with instances that have no slots.
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, sizeof(MergedInstance), (void*)(base + offsetof(MergedInstance, slots)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexTotal), GL_UNSIGNED_INT, (void*)0, static_cast<GLsizei>(count));
    glDisableVertexAttribArray(10);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(count);
    stats.triangles += static_cast<int64_t>(mesh.indexTotal / 3) * static_cast<int64_t>(count);
}

}  // namespace hexmoor::platform

/*
 * Sorts the renderers a camera sees into draws. Gather resets the lists, lets the chunks take
 * their share, then passes the remaining renderers through Add, where Place culls them and picks
 * their mesh. An object then goes to a merged batch, or is split by submesh into opaque batches
 * and transparent items. BuildDraws finally flattens those last two into one draw list and one
 * instance array; merged batches stay separate.
 */
#include "platform/render/gl/MeshBatcher.h"

#include <algorithm>
#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

bool MeshBatcher::Initialize() { return materials_.Initialize(); }

void MeshBatcher::Release() {
    chunks_.Release();
    materials_.Release();
}

void MeshBatcher::Gather(const CameraView& view, GpuMeshCache& meshes, const TextureCache& textures, Renderer::Stats& stats) {
    const auto start = std::chrono::steady_clock::now();
    Reset();
    // Comes before the chunks and Add, which both use the table; a clear in between would change
    // the meaning of numbers already packed.
    materials_.Check(textures);
    chunks_.Gather(view, meshes, materials_, textures, staticOthers_, stats);
    for (MeshRenderer* r : RenderRegistry<MeshRenderer>::items()) Add(*r, view, meshes, textures, stats);
    for (MeshRenderer* r : staticOthers_) Add(*r, view, meshes, textures, stats);
    stats.sceneMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    BuildDraws();
}

void MeshBatcher::Reset() {
    batchIndex_.clear();
    // Batches are emptied but kept, so their lists' memory serves the next gather; `usedBatches_`
    // tells how many are live.
    for (auto& b : batches_) b.list.clear();
    usedBatches_ = 0;
    mergedIndex_.clear();
    for (auto& b : mergedBatches_) b.list.clear();
    usedMerged_ = 0;
    staticOthers_.clear();
    transparent_.clear();
    transparentInstances_.clear();
}

void MeshBatcher::Add(MeshRenderer& r, const CameraView& view, GpuMeshCache& meshes, const TextureCache& textures, Renderer::Stats& stats) {
    GameObject* go = r.gameObject();
    if (!go->activeInHierarchy() || !r.enabled() || !view.camera->DrawsLayer(go->layer())) return;
    Placed p;
    if (!Place(r, view, meshes, p, stats)) return;
    glm::vec2 packed;
    // `mergeable` is tested first because Pack has room for six submeshes. Alpha must be near 1
    // since the merged instance is given exactly 1.
    if (p.mesh->mergeable && r.alpha >= 0.999f && materials_.Pack(r, *p.mesh, textures, packed)) {
        AddMerged(p, r.castShadow, {p.model, glm::vec4(r.emissionBoost, 1.0f), packed});
        return;
    }
    AddSubmeshes(r, p, view);
}

bool MeshBatcher::Place(MeshRenderer& r, const CameraView& view, GpuMeshCache& meshes, Placed& p, Renderer::Stats& stats) {
    MeshFilter* mf = r.filter();
    if (!mf || !mf->sharedMesh() || r.materialCount() == 0) return false;
    p.mesh = meshes.Upload(mf->sharedMesh());
    if (!p.mesh) return false;
    p.model = r.transform()->localToWorldMatrix();
    p.centre = glm::vec3(p.model * glm::vec4(p.mesh->centre, 1.0f));
    // The largest axis scale keeps the sphere around the mesh: scales 1, 3, 2 with radius 2 give
    // 6.
    const float scale = std::max({glm::length(glm::vec3(p.model[0])), glm::length(glm::vec3(p.model[1])), glm::length(glm::vec3(p.model[2]))});
    if (!view.frustum.Visible(p.centre, p.mesh->radius * scale)) {
        ++stats.culled;
        return false;
    }
    p.meshId = mf->sharedMesh()->id();
    if ((r.lodMinPixels > 0.0f || (r.lodMesh && r.lodPixels > 0.0f)) && !view.camera->orthographic) {
        // Depth along the view direction, held above zero for a centre level with or behind the
        // camera.
        const float dist = std::max(glm::dot(p.centre - view.position, view.forward), 1e-3f);
        // Radius 1, scale 2, 1000 pixels per unit at distance one and depth 50 give 80 pixels:
        // culled if lodMinPixels is 90, drawn with the lodMesh if lodPixels is 100.
        const float pixels = 2.0f * p.mesh->radius * scale * view.pixelsPerUnitAtOne / dist;
        if (pixels < r.lodMinPixels) {
            ++stats.culled;
            return false;
        }
        if (r.lodMesh && pixels < r.lodPixels)
            if (GpuMesh* lod = meshes.Upload(r.lodMesh)) {
                // Mesh and id change together because batches are found by id but draw the mesh
                // stored with them. If the upload fails, the full mesh stays.
                p.mesh = lod;
                p.meshId = r.lodMesh->id();
            }
    }
    return true;
}

void MeshBatcher::AddMerged(const Placed& p, bool casts, const MergedInstance& instance) {
    // Doubling the id leaves the low bit for the shadow flag: mesh 5 uses keys 10 and 11. A new
    // key gets the next free batch, a known one keeps its own.
    auto [it, added] = mergedIndex_.emplace(p.meshId * 2 + (casts ? 1 : 0), usedMerged_);
    if (added) {
        if (mergedBatches_.size() <= usedMerged_) mergedBatches_.emplace_back();
        mergedBatches_[usedMerged_].mesh = p.mesh;
        mergedBatches_[usedMerged_].casts = casts;
        ++usedMerged_;
    }
    mergedBatches_[it->second].list.push_back(instance);
}

void MeshBatcher::AddSubmeshes(const MeshRenderer& r, const Placed& p, const CameraView& view) {
    const Instance inst{p.model, glm::vec4(r.emissionBoost, r.alpha)};
    const auto& slots = r.sharedMaterials();
    for (size_t s = 0; s < p.mesh->submeshes.size(); ++s) {
        if (p.mesh->submeshes[s].second == 0) continue;
        const Material* m = slots[std::min(s, slots.size() - 1)].get();
        if (!m) continue;
        if (m->transparent || r.alpha < 0.999f || m->color.a < 0.999f) {
            transparentInstances_.push_back(inst);
            // Distance is taken at the whole mesh's centre, so the submeshes of one object tie.
            // The item refers to its instance by index, which keeps matrices out of the sort.
            transparent_.push_back({glm::dot(p.centre - view.position, view.forward), p.mesh, s, m, transparentInstances_.size() - 1});
            continue;
        }
        // The shadow flag is part of the key because a draw has a single one for all its
        // instances.
        const BatchKey key{p.meshId, s, m, r.castShadow};
        auto [it, added] = batchIndex_.emplace(key, usedBatches_);
        if (added) {
            if (batches_.size() <= usedBatches_) batches_.emplace_back();
            batches_[usedBatches_].key = key;
            batches_[usedBatches_].mesh = p.mesh;
            ++usedBatches_;
        }
        batches_[it->second].list.push_back(inst);
    }
}

void MeshBatcher::BuildDraws() {
    instances_.clear();
    draws_.clear();
    // Opaque batches by material then mesh, so material changes are few.
    batchOrder_.resize(usedBatches_);
    for (size_t i = 0; i < usedBatches_; ++i) batchOrder_[i] = i;
    // Indices are sorted, not the batches, so the positions held in `batchIndex_` stay right.
    std::sort(batchOrder_.begin(), batchOrder_.end(), [&](size_t a, size_t b) { return batches_[a].key < batches_[b].key; });
    for (size_t i : batchOrder_) {
        const OpaqueBatch& b = batches_[i];
        // `first` is the array's size before the batch is appended: batches of 3 and 2 start at 0
        // and 3, and the first transparent item at 5.
        draws_.push_back({b.mesh, b.key.submesh, b.key.material, instances_.size(), b.list.size(), b.key.casts});
        instances_.insert(instances_.end(), b.list.begin(), b.list.end());
    }
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
    // Taken before the transparent draws are added, this marks where they begin.
    opaqueDraws_ = draws_.size();
    for (const auto& t : transparent_) {
        // One instance a draw, since grouping by mesh would break the far-to-near order blending
        // needs.
        draws_.push_back({t.mesh, t.submesh, t.material, instances_.size(), 1, false});
        instances_.push_back(transparentInstances_[t.instance]);
    }
}

}  // namespace hexmoor::platform

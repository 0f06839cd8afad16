/*
 * Keeps static meshes in GPU instance buffers between frames and lists which stretches of them a
 * camera draws. Gather drives it: changed chunks go through Pack, which sorts their instances into
 * groups by way of Add and marks those groups dirty; Upload then brings each dirty group's buffer
 * up to date, and the last loops cull chunks and build the runs. Groups are known by their
 * position in groups_, which chunk lists and groupIndex_ both store, so a group that empties keeps
 * its place until Release clears everything together.
 */
#include "platform/render/gl/ChunkBatches.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticMeshChunks.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/MaterialTable.h"

namespace hexmoor::platform {

namespace {
// Infinity and not FLT_MAX: Gather gives orthographic views a size of FLT_MAX, which must still
// lie below the upper end of the full-detail band.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();
}  // namespace

// Folds in the same fields that operator== compares, so equal keys hash alike; a collision costs
// just an extra comparison.
size_t ChunkBatches::GroupKeyHash::operator()(const GroupKey& k) const {
    size_t h = std::hash<uint64_t>()(k.mesh);
    for (float f : {k.lo, k.hi, k.size}) h = h * 1099511628211ull ^ std::hash<float>()(f);
    return h ^ (static_cast<size_t>(k.layer) << 56) ^ (k.casts ? 0x9e3779b9ull : 0);
}

// Deletes GL buffers, so the context that owns them must be current.
void ChunkBatches::Release() {
    for (Group& g : groups_)
        if (g.buffer) glDeleteBuffers(1, &g.buffer);
    groups_.clear();
    groupIndex_.clear();
    chunks_.clear();
    runs_.clear();
    coarseRuns_.clear();
}

// Files an instance under its group, creating the group on first use. The mesh is set again when
// missing because Upload drops it once a group has no instances left.
void ChunkBatches::Add(ChunkState& state, const GroupKey& key, const MeshPtr& mesh, const MergedInstance& instance) {
    // The index offered for a new key is right only because the push_back below follows at once.
    auto [it, added] = groupIndex_.emplace(key, static_cast<uint32_t>(groups_.size()));
    if (added) groups_.push_back({key, nullptr, 0, {}, false});
    Group& g = groups_[it->second];
    if (!g.mesh) g.mesh = mesh;
    g.dirty = true;
    // Clang 14 captures no structured binding: the lambda reads a copy.
    const auto index = it->second;
    auto list = std::find_if(state.lists.begin(), state.lists.end(), [&](const auto& l) { return l.first == index; });
    if (list == state.lists.end()) {
        state.lists.emplace_back(it->second, std::vector<MergedInstance>{});
        list = state.lists.end() - 1;
    }
    list->second.push_back(instance);
}

void ChunkBatches::Pack(uint32_t chunk, GpuMeshCache& meshes, MaterialTable& table, const TextureCache& textures) {
    const StaticMeshChunks::Chunk& source = StaticMeshChunks::Get().chunks()[chunk];
    ChunkState& state = chunks_[chunk];
    // Marks the groups the chunk was in before its lists go: one it no longer belongs to would
    // otherwise keep drawing the old instances.
    for (auto& [group, _] : state.lists) groups_[group].dirty = true;
    state.lists.clear();
    state.others.clear();
    state.drawn = source.version;
    // Tells Upload which slices to send again; Gather clears it once the dirty groups are done.
    state.fresh = true;
    state.members = source.members.size();
    glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
    for (MeshRenderer* r : source.members) {
        MeshFilter* mf = r->filter();
        if (!mf || !mf->sharedMesh() || r->materialCount() == 0) continue;
        GpuMesh* g = meshes.Upload(mf->sharedMesh());
        if (!g) continue;
        const glm::mat4& model = r->transform()->localToWorldMatrix();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(g->centre, 1.0f));
        // The largest axis scale is taken: scales of 1, 2 and 3 multiply the radius by 3.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        const float radius = g->radius * scale;
        // The mesh's box in the world: its centre moved, its half size through the absolute matrix.
        const Mesh& m = *mf->sharedMesh();
        // Half sizes (2, 1, 1) turned 90 degrees about y become (1, 1, 2); absolute values keep
        // negative matrix entries from shrinking the box.
        const glm::vec3 half = glm::mat3(glm::abs(model[0]), glm::abs(model[1]), glm::abs(model[2])) * ((m.boundsMax() - m.boundsMin()) * 0.5f);
        // The bounds grow before the choice of path below, so renderers sent to `others` are
        // culled with their chunk too.
        lo = glm::min(lo, centre - half);
        hi = glm::max(hi, centre + half);
        GpuMesh* far = r->lodMesh && r->lodPixels > 0.0f ? meshes.Upload(r->lodMesh) : nullptr;
        glm::vec2 packed;
        // The far mesh must be mergeable as well, since both levels go out as merged instances
        // with the same packed value. The table is asked last, only for renderers that passed the
        // other tests.
        if (!g->mergeable || (far && !far->mergeable) || r->alpha < 0.999f || !table.Pack(*r, *g, textures, packed)) {
            state.others.push_back(r);
            continue;
        }
        // The bands follow MeshBatcher::Place: under lodMinPixels nothing, under lodPixels the far mesh.
        const MergedInstance instance{model, glm::vec4(r->emissionBoost, 1.0f), packed};
        const int layer = r->gameObject()->layer();
        const bool casts = r->castShadow;
        const float size = 2.0f * radius, least = std::max(r->lodMinPixels, 0.0f);
        // With lodMinPixels 4 and lodPixels 40 the far mesh covers [4, 40) and the full mesh 40
        // and up, so exactly one is drawn at a size of 40. If lodPixels is not above the minimum,
        // the far band would be empty and is left out.
        if (far && r->lodPixels > least) {
            Add(state, {r->lodMesh->id(), layer, least, r->lodPixels, size, casts}, r->lodMesh, instance);
            Add(state, {mf->sharedMesh()->id(), layer, r->lodPixels, kUnbounded, size, casts}, mf->sharedMesh(), instance);
        } else {
            Add(state, {mf->sharedMesh()->id(), layer, least, kUnbounded, size, casts}, mf->sharedMesh(), instance);
        }
    }
    // With nothing packed lo is still above hi, and the negative half size makes Gather skip the
    // chunk.
    state.half = lo.x <= hi.x ? (hi - lo) * 0.5f : glm::vec3(-1.0f);
    state.centre = (lo + hi) * 0.5f;
}

void ChunkBatches::Send(const Part& p, const std::vector<MergedInstance>& list, Renderer::Stats& stats) {
    // No size, at the origin: every triangle of it is a point, which covers no pixel.
    static const MergedInstance kNothing{glm::mat4(glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)),
                                         glm::vec4(0.0f), glm::vec2(0.0f)};
    // The whole room is sent, not just the list, so instances left from a longer list are
    // overwritten. The group's buffer must already be bound to GL_ARRAY_BUFFER.
    staging_.assign(list.begin(), list.end());
    staging_.resize(p.room, kNothing);
    const size_t bytes = staging_.size() * sizeof(MergedInstance);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(p.first * sizeof(MergedInstance)), static_cast<GLsizeiptr>(bytes), staging_.data());
    stats.bytesSent += static_cast<int64_t>(bytes);
}

void ChunkBatches::Upload(Group& g, Renderer::Stats& stats) {
    g.dirty = false;
    g.revision = ++uploads_;
    // The index comes from the address, so g has to be an element of groups_ and not a copy.
    const uint32_t index = static_cast<uint32_t>(&g - groups_.data());
    lists_.clear();
    // Walking the chunks in spatial order puts neighbours in adjoining slices, which is what lets
    // Gather join them into one run.
    for (uint32_t chunk : StaticMeshChunks::Get().spatialOrder()) {
        if (chunk >= chunks_.size()) continue;
        for (const auto& [group, list] : chunks_[chunk].lists)
            if (group == index) lists_.emplace_back(chunk, &list);
    }
    // The buffer name is kept for reuse. With the parts cleared, the next upload that has
    // instances lays the buffer out anew.
    if (lists_.empty()) {
        g.parts.clear();
        g.mesh.reset();
        return;
    }
    // Slices can stay where they are only if the same chunks come in the same order and each list
    // fits its room.
    bool inPlace = g.buffer && lists_.size() == g.parts.size();
    for (size_t i = 0; inPlace && i < lists_.size(); ++i)
        inPlace = g.parts[i].chunk == lists_[i].first && lists_[i].second->size() <= g.parts[i].room;
    if (!g.buffer) glGenBuffers(1, &g.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.buffer);
    if (inPlace) {
        for (size_t i = 0; i < lists_.size(); ++i) {
            Part& p = g.parts[i];
            // A chunk not packed since the last update has the same instances on the GPU already.
            if (!chunks_[p.chunk].fresh) continue;
            p.count = lists_[i].second->size();
            Send(p, *lists_[i].second, stats);
        }
        return;
    }
    // Laid out anew: a chunk that grew (or came) gets room to grow on, and keeps it; the first
    // layout (a board restored or built at once) has none.
    laid_.clear();
    // Entries are -1 between calls: resize fills just the new ones, and the loop after the layout
    // resets those used here.
    partOf_.resize(chunks_.size(), -1);
    for (size_t i = 0; i < g.parts.size(); ++i) partOf_[g.parts[i].chunk] = static_cast<int32_t>(i);
    size_t end = 0;
    for (const auto& [chunk, list] : lists_) {
        const Part* before = partOf_[chunk] >= 0 ? &g.parts[static_cast<size_t>(partOf_[chunk])] : nullptr;
        const bool grew = g.parts.empty() ? false : !before || list->size() > before->count;
        const bool roomy = before && before->room > before->count;
        // A slice that goes from 10 instances to 13 gets 13 + 6 + 2 = 21. If it later shrinks to
        // 12 and the buffer is laid out again, it still has spare room: 12 + 6 + 2 = 20.
        const size_t count = list->size(), room = count + (grew || roomy ? count / 2 + 2 : 0);
        laid_.push_back({chunk, end, count, room});
        end += room;
    }
    for (const Part& p : g.parts) partOf_[p.chunk] = -1;
    g.parts.swap(laid_);
    // Allocates storage without contents; the slices sent next cover it from end to end, spare
    // room included.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(end * sizeof(MergedInstance)), nullptr, GL_STATIC_DRAW);
    for (size_t i = 0; i < lists_.size(); ++i) Send(g.parts[i], *lists_[i].second, stats);
}

void ChunkBatches::Gather(const CameraView& view, GpuMeshCache& meshes, MaterialTable& table, const TextureCache& textures,
                          std::vector<MeshRenderer*>& others, Renderer::Stats& stats) {
    runs_.clear();
    coarseRuns_.clear();
    StaticMeshChunks& source = StaticMeshChunks::Get();
    // Comes before the chunks and their versions are read below.
    source.Settle();
    const auto& chunks = source.chunks();
    if (chunks_.size() < chunks.size()) chunks_.resize(chunks.size());
    // Instances hold values packed from the material table, so a new table generation makes every
    // chunk's instances stale, whatever its version.
    const bool repack = repackAll_ || tableGeneration_ != table.generation();
    repackAll_ = false;
    tableGeneration_ = table.generation();
    for (uint32_t i = 0; i < chunks.size(); ++i)
        if (repack || chunks_[i].drawn != chunks[i].version) {
            Pack(i, meshes, table, textures);
            ++stats.chunksPacked;
        }
    // Uploading waits until the packing is finished, because one group's buffer draws on the lists
    // of many chunks.
    for (Group& g : groups_)
        if (g.dirty) Upload(g, stats);
    for (ChunkState& c : chunks_) c.fresh = false;

    // Each chunk's pixels per world unit at its nearest point; 0 when out of view. An orthographic
    // camera draws every level at full detail, as MeshBatcher::Place does.
    const bool ortho = view.camera->orthographic;
    pixelsPerUnit_.assign(chunks_.size(), 0.0f);
    for (uint32_t i = 0; i < chunks_.size(); ++i) {
        const ChunkState& c = chunks_[i];
        if (c.half.x < 0.0f) continue;
        if (!view.frustum.Visible(c.centre, c.half)) {
            stats.culled += static_cast<int>(c.members);
            continue;
        }
        // Depth of the box's nearest point: a centre 20 ahead with a half depth of 4 gives 16, so
        // 540 pixels at one unit become 33.75. The floor covers a camera inside or beside the box,
        // which then gets a very large scale and so full detail.
        const float dist = std::max(glm::dot(c.centre - view.position, view.forward) - glm::dot(c.half, glm::abs(view.forward)), 1e-3f);
        pixelsPerUnit_[i] = view.pixelsPerUnitAtOne / dist;
        others.insert(others.end(), c.others.begin(), c.others.end());
    }
    for (Group& g : groups_) {
        if (!g.mesh || !view.camera->DrawsLayer(g.key.layer)) continue;
        GpuMesh* mesh = meshes.Upload(g.mesh);
        if (!mesh || !mesh->mergeable) {
            repackAll_ = true;  // the mesh changed under its instances: they go where they fit next frame
            continue;
        }
        // A band that starts at zero is the least detail its objects have.
        const bool coarse = g.key.lo <= 0.0f;
        // Runs join only with those added for this group: the last run of another group could end
        // at the same instance number in a different buffer.
        const size_t before[2] = {runs_.size(), coarseRuns_.size()};
        for (const Part& p : g.parts) {
            const float ppu = pixelsPerUnit_[p.chunk];
            const float pixels = ortho ? FLT_MAX : g.key.size * ppu;
            if (ppu <= 0.0f) continue;
            const bool seen = pixels >= g.key.lo && pixels < g.key.hi;
            // Out of its band, a least-detail group still goes to the coarse list; in its band it
            // goes to runs_ with the coarse flag set.
            if (!seen && !coarse) continue;
            std::vector<Run>& list = seen ? runs_ : coarseRuns_;
            const ChunkState& c = chunks_[p.chunk];
            // Counting room instead of count keeps slices touching: a run from 0 with 21 instances
            // is extended by a slice that starts at 21. A culled chunk between two visible ones
            // breaks the run.
            if (list.size() > before[seen ? 0 : 1] && list.back().first + list.back().count == p.first) {
                Run& run = list.back();
                run.count += p.room;
                run.lo = glm::min(run.lo, c.centre - c.half);
                run.hi = glm::max(run.hi, c.centre + c.half);
            } else {
                list.push_back({mesh, g.buffer, p.first, p.room, c.centre - c.half, c.centre + c.half, g.revision, g.key.casts, coarse});
            }
        }
    }
}

}  // namespace hexmoor::platform

/*
 * Sorts static mesh renderers between two places: a chunk of the ground grid, or the moving list,
 * whose members are also in the RenderRegistry. Moved takes a renderer out of its chunk, and
 * Settle, run before the chunks are read, puts it back once it has rested. Each renderer stores
 * its own chunk and slot numbers, with -1 for none, so leaving either list needs no search.
 */
#include "platform/render/StaticMeshChunks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

StaticMeshChunks& StaticMeshChunks::Get() {
    // Never destroyed: renderers may leave during the process's static destruction.
    static StaticMeshChunks* chunks = new StaticMeshChunks();
    return *chunks;
}

uint32_t StaticMeshChunks::ChunkAt(float x, float z, uint32_t hint) {
    // Floor, not a plain cast, keeps cells equal in size across zero: x = -0.5 gives -1, where
    // truncation would give 0.
    const int cx = static_cast<int>(std::floor(x / kChunkSize)), cz = static_cast<int>(std::floor(z / kChunkSize));
    if (hint < chunks_.size() && chunks_[hint].x == cx && chunks_[hint].z == cz) return hint;
    // Each coordinate passes through uint32_t first, so a negative cz cannot spread its sign bits
    // over the half that holds cx.
    const uint64_t cell = (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
    auto [it, added] = byCell_.emplace(cell, static_cast<uint32_t>(chunks_.size()));
    if (added) {
        chunks_.push_back({cx, cz, 1, {}});
        // The search compares through chunks_, so the new chunk must already be in it.
        const auto at = std::lower_bound(order_.begin(), order_.end(), it->second, [&](uint32_t a, uint32_t b) {
            return chunks_[a].z != chunks_[b].z ? chunks_[a].z < chunks_[b].z : chunks_[a].x < chunks_[b].x;
        });
        order_.insert(at, it->second);
    }
    return it->second;
}

void StaticMeshChunks::Touch(uint32_t chunk) { ++chunks_[chunk].version; }

void StaticMeshChunks::Insert(MeshRenderer* r) {
    // Reading the position also lets the transform report its next change.
    const Vector3 p = r->transform()->position();
    const uint32_t chunk = ChunkAt(p.x, p.z, r->lastChunk_);
    r->lastChunk_ = chunk;
    auto& list = chunks_[chunk].members;
    r->chunk_ = static_cast<int32_t>(chunk);
    r->chunkSlot_ = static_cast<uint32_t>(list.size());
    list.push_back(r);
    Touch(chunk);
    ++settled_;
}

void StaticMeshChunks::Erase(MeshRenderer* r) {
    auto& list = chunks_[static_cast<uint32_t>(r->chunk_)].members;
    const uint32_t at = r->chunkSlot_;
    // The last member fills the gap and learns its new slot, so removal takes constant time but
    // does not keep order.
    if (at + 1 != list.size()) {
        list[at] = list.back();
        list[at]->chunkSlot_ = at;
    }
    list.pop_back();
    Touch(static_cast<uint32_t>(r->chunk_));
    r->chunk_ = -1;
    --settled_;
}

void StaticMeshChunks::StopMoving(MeshRenderer* r) {
    const auto at = static_cast<size_t>(r->movingSlot_);
    if (at + 1 != moving_.size()) {
        moving_[at] = moving_.back();
        moving_[at]->movingSlot_ = static_cast<int32_t>(at);
    }
    moving_.pop_back();
    r->movingSlot_ = -1;
    RenderRegistry<MeshRenderer>::Remove(r);
}

void StaticMeshChunks::Add(MeshRenderer* r) {
    if (r->chunk_ < 0 && r->movingSlot_ < 0) Insert(r);
}

void StaticMeshChunks::Remove(MeshRenderer* r) {
    if (r->chunk_ >= 0) Erase(r);
    if (r->movingSlot_ >= 0) StopMoving(r);
}

void StaticMeshChunks::Changed(MeshRenderer* r) {
    if (r->chunk_ >= 0) Touch(static_cast<uint32_t>(r->chunk_));
}

// Every move restarts the count, but only a renderer in a chunk changes lists; one already moving
// stays where it is.
void StaticMeshChunks::Moved(MeshRenderer* r) {
    r->stillFrames_ = 0;
    if (r->chunk_ < 0) return;
    Erase(r);
    r->movingSlot_ = static_cast<int32_t>(moving_.size());
    moving_.push_back(r);
    RenderRegistry<MeshRenderer>::Add(r);
}

void StaticMeshChunks::Settle() {
    if (Time::frameCount == settledFrame_) return;
    settledFrame_ = Time::frameCount;
    for (size_t i = 0; i < moving_.size();) {
        MeshRenderer* r = moving_[i];
        // With kStillFrames at 2, the counts 1 and 2 keep it waiting, and the third settled frame
        // without a move sends it back.
        if (++r->stillFrames_ <= kStillFrames) {
            r->transform()->localToWorldMatrix();  // clean, so the next move is heard
            ++i;
            continue;
        }
        StopMoving(r);  // the last one takes slot i
        Insert(r);
    }
}

}  // namespace hexmoor::platform

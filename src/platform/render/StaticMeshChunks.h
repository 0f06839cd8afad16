#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace hexmoor::platform {

class MeshRenderer;

// The enabled static MeshRenderers, bucketed by world position into square chunks of the x-z plane,
// so the renderer keeps each chunk's instances on the GPU and culls whole chunks. Every change to a
// member (joining, leaving, new materials, mesh or layer) bumps its chunk's version; a renderer
// rebuilds a chunk only when the version it drew is old. A member that moves leaves its chunk for
// the dynamic list (RenderRegistry) and comes back once it has stood still for kStillFrames frames,
// so a static object dragged or animated costs no chunk rebuild a frame.
// Chunks are never dropped (an emptied one keeps its version), so their indices stay valid.
class StaticMeshChunks {
public:
    static constexpr float kChunkSize = 2.0f;  // world units a side: about five tiles
    static constexpr int kStillFrames = 2;

    struct Chunk {
        int x = 0, z = 0;
        uint64_t version = 1;
        std::vector<MeshRenderer*> members;
    };

    static StaticMeshChunks& Get();

    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    // Its look changed: its chunk is drawn anew.
    void Changed(MeshRenderer* r);
    // Its placement changed: it draws dynamically until it stands still.
    void Moved(MeshRenderer* r);
    // Before the chunks are read: members still for long enough go back into a chunk. Counts
    // frames (Time::frameCount): further calls in the same frame do nothing.
    void Settle();

    const std::vector<Chunk>& chunks() const { return chunks_; }
    // Chunk indices by z, then x: neighbours in a row are neighbours in this order.
    const std::vector<uint32_t>& spatialOrder() const { return order_; }
    // Members in chunks now, and moving ones drawn dynamically.
    size_t settledCount() const { return settled_; }
    size_t movingCount() const { return moving_.size(); }

private:
    // The chunk holding (x, z), made when new; `hint`, the chunk a member was last in, is checked first.
    uint32_t ChunkAt(float x, float z, uint32_t hint);
    void Insert(MeshRenderer* r);
    void Erase(MeshRenderer* r);
    void StopMoving(MeshRenderer* r);
    void Touch(uint32_t chunk);

    std::vector<Chunk> chunks_;
    std::unordered_map<uint64_t, uint32_t> byCell_;
    std::vector<uint32_t> order_;
    std::vector<MeshRenderer*> moving_;
    size_t settled_ = 0;
    int64_t settledFrame_ = -1;
};

}  // namespace hexmoor::platform

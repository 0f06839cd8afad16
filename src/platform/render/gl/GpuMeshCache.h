#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/gl/GpuMesh.h"

namespace hexmoor::platform {

// The GPU copies of the meshes being drawn, by mesh id, made again when a mesh changes.
class GpuMeshCache {
public:
    // The mesh's buffers; none (logged once per version) when its data is inconsistent.
    GpuMesh* Upload(const MeshPtr& mesh);
    // Frees the buffers of meshes that nothing holds any more.
    void Sweep();
    void Release();

private:
    static void Free(GpuMesh& g);
    static void FillBuffers(const Mesh& mesh, GpuMesh& g);
    // The one-draw path's submesh number per vertex, when every vertex belongs to one submesh.
    static void FillSubmeshNumbers(const Mesh& mesh, GpuMesh& g);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
};

}  // namespace hexmoor::platform

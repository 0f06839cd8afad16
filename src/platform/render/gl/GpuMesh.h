#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace hexmoor::platform {

// A mesh's vertex and index buffers on the GPU, with what culling and batching need to know of it.
// Attributes 0-3 are the vertex's, 4-8 the instance's (model matrix, tint), 9 the submesh number of
// each vertex (for the one-draw path) and 10 that path's packed material numbers.
struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0, subVbo = 0;
    bool mergeable = false;  // every vertex belongs to one submesh, at most six of them
    size_t indexTotal = 0;
    std::vector<std::pair<size_t, size_t>> submeshes;  // first index, count
    glm::vec3 centre{0.0f};
    float radius = 0;
};

}  // namespace hexmoor::platform

/*
 * Builds GPU buffers for a mesh when it is first asked for, and again when its version differs
 * from the one stored. Upload is the way in: it returns a current entry at once, otherwise frees
 * the old buffers and has FillBuffers, then FillSubmeshNumbers, fill new ones. Sweep and Release
 * drop entries, and with them the pointers Upload handed out. All of them make or delete GL
 * objects, so the context must be current.
 */
#include "platform/render/gl/GpuMeshCache.h"

#include "platform/core/Log.h"

namespace hexmoor::platform {

GpuMesh* GpuMeshCache::Upload(const MeshPtr& mesh) {
    // A new mesh gets an empty entry whose vao is 0, so it falls through to the build. Map
    // elements do not move on rehash, so pointers returned earlier survive later uploads.
    GpuMesh& g = meshes_[mesh->id()];
    if (g.vao && g.version == mesh->version()) return &g;
    if (!mesh->IsValid()) {
        if (g.version != mesh->version()) Log::Error("Renderer: mesh '" + mesh->name + "' has inconsistent data; not drawn");
        g.version = mesh->version();
        Free(g);
        return nullptr;
    }
    Free(g);
    g.source = mesh;
    g.version = mesh->version();
    // FillBuffers leaves its vertex array bound and FillSubmeshNumbers adds attribute 9 to it, so
    // the two keep this order and the unbinding comes last.
    FillBuffers(*mesh, g);
    FillSubmeshNumbers(*mesh, g);
    glBindVertexArray(0);
    return &g;
}

void GpuMeshCache::FillBuffers(const Mesh& mesh, GpuMesh& g) {
    std::vector<float> v;
    v.reserve(mesh.vertexCount() * 12);
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        const auto &p = mesh.positions[i], &n = mesh.normals[i];
        const auto& t = mesh.uvs[i];
        const auto& c = mesh.colors[i];
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
    std::vector<uint32_t> idx;
    g.submeshes.clear();
    for (const auto& s : mesh.submeshes) {
        // Submeshes of 6 and 3 indices are stored as (0, 6) and (6, 3) in the one joined index
        // buffer.
        g.submeshes.emplace_back(idx.size(), s.size());
        idx.insert(idx.end(), s.begin(), s.end());
    }
    g.indexTotal = idx.size();
    g.centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    // Half the box's diagonal: a 2 x 2 x 2 box gives about 1.73, enough to reach its corners.
    g.radius = glm::length(mesh.boundsMax() - g.centre);
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
    // The vertex array records this binding, so it must be bound by now.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    for (GLuint a = 4; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

void GpuMeshCache::FillSubmeshNumbers(const Mesh& mesh, GpuMesh& g) {
    std::vector<float> owner(mesh.vertexCount(), -1.0f);
    g.mergeable = mesh.submeshes.size() <= 6;
    for (size_t sub = 0; sub < mesh.submeshes.size() && g.mergeable; ++sub)
        for (uint32_t i : mesh.submeshes[sub]) {
            // A vertex used by submeshes 0 and 1 cannot carry one number, so the mesh is left to
            // the general path.
            if (owner[i] >= 0.0f && owner[i] != static_cast<float>(sub)) {
                g.mergeable = false;
                break;
            }
            owner[i] = static_cast<float>(sub);
        }
    if (!g.mergeable) return;
    glGenBuffers(1, &g.subVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.subVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(owner.size() * sizeof(float)), owner.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, sizeof(float), (void*)0);
    glVertexAttribDivisor(10, 1);  // enabled only while the one-draw path uses it
}

void GpuMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Release() {
    for (auto& [_, g] : meshes_) Free(g);
    meshes_.clear();
}

void GpuMeshCache::Free(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.subVbo) glDeleteBuffers(1, &g.subVbo);
    // Zeroed names make a second Free harmless and make Upload rebuild.
    g.vao = g.vbo = g.ibo = g.subVbo = 0;
}

}  // namespace hexmoor::platform

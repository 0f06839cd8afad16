#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// Geometry built in code: vertex streams and one index list per submesh (a renderer has one material
// slot per submesh). Changing the data bumps `version`, so the renderer uploads it again.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string n) : name(std::move(n)) {}

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Vector4> colors;  // per-vertex tint, multiplied into the material colour
    std::vector<std::vector<uint32_t>> submeshes;

    size_t vertexCount() const { return positions.size(); }
    size_t subMeshCount() const { return submeshes.size(); }
    size_t indexCount() const;
    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }
    // Call after editing the streams: fills missing streams with defaults, recomputes bounds.
    void MarkChanged();
    // Face normals averaged per vertex (vertices shared by faces get smoothed normals).
    void RecalculateNormals();
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    // False when an index points past the vertices or a stream has the wrong length.
    bool IsValid() const;

    // Appends another mesh's geometry transformed by `m` into submesh `submesh` (created as needed).
    void Append(const Mesh& other, const Matrix4& m, size_t submesh, const Vector4& tint = Vector4(1.0f));
    // Room for `vertices` vertices and, in submesh `submesh`, `indices` indices in all, so that
    // appending up to them allocates no more than they need.
    void Reserve(size_t vertices, size_t submesh, size_t indices);
    // Gives back the streams' spare room: for a mesh built once and kept.
    void ShrinkToFit();

private:
    uint64_t version_ = 1;
    uint64_t id_ = NextId();
    Vector3 boundsMin_{0.0f}, boundsMax_{0.0f};
    static uint64_t NextId();
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace hexmoor::platform

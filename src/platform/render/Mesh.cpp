/*
 * Keeps a mesh's parallel vertex streams, index lists, bounds and version in step. The streams are
 * public, so code that edits them directly calls MarkChanged afterwards; Append and
 * RecalculateNormals end with that call themselves. Reserve and ShrinkToFit affect storage and
 * leave the version alone.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace hexmoor::platform {

uint64_t Mesh::NextId() {
    static uint64_t next = 1;
    return next++;
}

size_t Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& s : submeshes) n += s.size();
    return n;
}

// Resizing also cuts a stream that is longer than the positions. Indices are not checked here;
// IsValid does that.
void Mesh::MarkChanged() {
    const size_t n = positions.size();
    if (normals.size() != n) normals.resize(n, Vector3(0, 1, 0));
    if (uvs.size() != n) uvs.resize(n, Vector2(0.0f));
    if (colors.size() != n) colors.resize(n, Vector4(1.0f));
    if (n) {
        boundsMin_ = boundsMax_ = positions[0];
        for (const auto& p : positions) {
            boundsMin_ = glm::min(boundsMin_, p);
            boundsMax_ = glm::max(boundsMax_, p);
        }
    } else {
        // An empty mesh gets a zero-size box at the origin rather than its old bounds.
        boundsMin_ = boundsMax_ = Vector3(0.0f);
    }
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0.0f));
    for (const auto& sub : submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
            // A triangle with an index out of range adds nothing, and the others still count.
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // Clockwise seen from the front in the left-handed frame.
            Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            // The cross product is left unnormalised. Its length is twice the triangle's area, so
            // at a shared vertex a triangle of area 3 weighs three times one of area 1.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (auto& n : normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0);
    MarkChanged();
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || colors.size() != n) return false;
    for (const auto& s : submeshes) {
        if (s.size() % 3) return false;
        for (uint32_t i : s)
            if (i >= n) return false;
    }
    return true;
}

// All submeshes of `o` end up in the one target submesh. The streams here must already have equal
// lengths, or the pushed values would no longer line up by vertex.
void Mesh::Append(const Mesh& o, const Matrix4& m, size_t submesh, const Vector4& tint) {
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
    // 0) turns towards (0.5, 1, 0). The matrix must be invertible.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (size_t i = 0; i < o.positions.size(); ++i) {
        positions.push_back(Vector3(m * Vector4(o.positions[i], 1.0f)));
        Vector3 n = i < o.normals.size() ? nm * o.normals[i] : Vector3(0, 1, 0);
        normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : Vector3(0, 1, 0));
        uvs.push_back(i < o.uvs.size() ? o.uvs[i] : Vector2(0.0f));
        colors.push_back((i < o.colors.size() ? o.colors[i] : Vector4(1.0f)) * tint);
    }
    if (submeshes.size() <= submesh) submeshes.resize(submesh + 1);
    // With 10 vertices already present, index 2 of `o` becomes 12.
    for (const auto& s : o.submeshes)
        for (uint32_t i : s) submeshes[submesh].push_back(base + i);
    MarkChanged();
}

void Mesh::Reserve(size_t vertices, size_t submesh, size_t indices) {
    positions.reserve(vertices);
    normals.reserve(vertices);
    uvs.reserve(vertices);
    colors.reserve(vertices);
    if (submeshes.size() <= submesh) submeshes.resize(submesh + 1);
    submeshes[submesh].reserve(indices);
}

void Mesh::ShrinkToFit() {
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    uvs.shrink_to_fit();
    colors.shrink_to_fit();
    for (auto& s : submeshes) s.shrink_to_fit();
    submeshes.shrink_to_fit();
}

}  // namespace hexmoor::platform

/*
 * Adds flat-shaded solids to a mesh, built from two primitives, Triangle and Quad. The shapes
 * compute corners and a rough outward direction; the primitives derive the true normal and use
 * that direction to choose the winding, so shapes may pass corners in either rotational order.
 * Output goes to the current submesh, with new vertices for each face so that edges stay hard.
 * Nothing here calls Mesh::MarkChanged, so bounds and version stay old until the caller does.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace hexmoor::platform {

MeshBuilder::MeshBuilder(Mesh& mesh, size_t submesh) : mesh_(mesh), submesh_(submesh) {
    if (mesh_.submeshes.size() <= submesh_) mesh_.submeshes.resize(submesh_ + 1);
}

// Grows the list at once, because Triangle and Quad index it without a check.
void MeshBuilder::SetSubmesh(size_t s) {
    submesh_ = s;
    if (mesh_.submeshes.size() <= submesh_) mesh_.submeshes.resize(submesh_ + 1);
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector4& color, const Vector3& outward, Vector2 ua,
                           Vector2 ub, Vector2 uc) {
    Vector3 n = glm::cross(b - a, c - a);
    // A triangle without area has no direction to normalise, so it is dropped.
    if (glm::length(n) < 1e-12f) return;
    // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product points down. With `outward` up,
    // b and c swap, together with their texture coordinates, and the normal turns up.
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    n = glm::normalize(n);
    const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
        mesh_.colors.push_back(color);
    }
    auto& idx = mesh_.submeshes[submesh_];
    idx.insert(idx.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector4& color, const Vector3& outward, Vector2 ua,
                       Vector2 ub, Vector2 uc, Vector2 ud) {
    // Shares the quad's four corners: two triangles with one normal.
    Vector3 n = glm::cross(b - a, c - a);
    // When a, b and c lie on one line, the other half of the quad may still give a normal.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    if (glm::length(n) < 1e-12f) return;
    if (glm::dot(n, outward) < 0) {
        // Swapping b and d reverses the turn but keeps a and c as the diagonal both triangles
        // share.
        std::swap(b, d);
        std::swap(ub, ud);
        n = -n;
    }
    n = glm::normalize(n);
    const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}, std::pair{d, ud}}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
        mesh_.colors.push_back(color);
    }
    auto& idx = mesh_.submeshes[submesh_];
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

namespace {
// Turns about the y axis: 90 degrees takes +z to +x and +x to -z.
Vector3 Yaw(const Vector3& v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
}  // namespace

// `base` is the centre of the underside, and no bottom face is made. In P, x and z run from -1 to
// 1 and y from 0 to 1, so size (2, 3, 4) puts P(1, 1, 1) at base + (1, 3, 2) before the yaw.
void MeshBuilder::Box(const Vector3& base, const Vector3& size, const Vector4& color, float yaw) {
    const Vector3 h{size.x * 0.5f, size.y, size.z * 0.5f};
    auto P = [&](float x, float y, float z) { return base + Yaw({x * h.x, y * h.y, z * h.z}, yaw); };
    auto N = [&](float x, float y, float z) { return Yaw({x, y, z}, yaw); };
    // Sides a touch darker at the bottom would need more vertices; the light does that job instead.
    Quad(P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1), color, N(0, 1, 0));
    Quad(P(-1, 0, -1), P(1, 0, -1), P(1, 1, -1), P(-1, 1, -1), color, N(0, 0, -1));
    Quad(P(-1, 0, 1), P(1, 0, 1), P(1, 1, 1), P(-1, 1, 1), color, N(0, 0, 1));
    Quad(P(-1, 0, -1), P(-1, 0, 1), P(-1, 1, 1), P(-1, 1, -1), color, N(-1, 0, 0));
    Quad(P(1, 0, -1), P(1, 0, 1), P(1, 1, 1), P(1, 1, -1), color, N(1, 0, 0));
}

// Takes the same base and size as the Box beneath it: the eaves start at size.y, and the ridge
// runs along local x. `o` pushes the slopes out beyond the walls on all four sides.
void MeshBuilder::GableRoof(const Vector3& base, const Vector3& size, float height, const Vector4& color,
                            const Vector4& gableColor, float yaw, float o) {
    const float hx = size.x * 0.5f + o, hz = size.z * 0.5f + o, y0 = size.y;
    auto P = [&](float x, float y, float z) { return base + Yaw({x, y, z}, yaw); };
    auto N = [&](float x, float y, float z) { return Yaw({x, y, z}, yaw); };
    Vector3 r0 = P(-hx, y0 + height, 0), r1 = P(hx, y0 + height, 0);
    // The slope climbs along (0, height, hz), and (0, hz, -height) is perpendicular to it.
    Quad(P(-hx, y0, -hz), P(hx, y0, -hz), r1, r0, color, N(0, hz, -height));
    Quad(P(-hx, y0, hz), P(hx, y0, hz), r1, r0, color, N(0, hz, height));
    // The gables stand in the wall planes, with the overhang taken off again, and their tips stay
    // `o` below the ridge.
    Triangle(P(-hx + o, y0, -hz + o), P(-hx + o, y0, hz - o), P(-hx + o, y0 + height - o, 0), gableColor, N(-1, 0, 0));
    Triangle(P(hx - o, y0, -hz + o), P(hx - o, y0, hz - o), P(hx - o, y0 + height - o, 0), gableColor, N(1, 0, 0));
}

// `top` is the upper radius: zero or less gives a point, more gives a cut cone with a cap. The
// base stays open.
void MeshBuilder::Cone(const Vector3& base, float radius, float top, float height, int sides, const Vector4& color,
                       const Vector4& capColor) {
    const float step = 6.2831853f / static_cast<float>(sides);
    Vector3 apex = base + Vector3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        float a0 = step * i, a1 = step * (i + 1), am = (a0 + a1) * 0.5f;
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        // Only picks the outer side. Radius 2, top 1 and height 2 give an upward part of 0.5.
        Vector3 out{std::cos(am), radius > top ? (radius - top) / height : 0.0f, std::sin(am)};
        if (top <= 0.0f) {
            Triangle(base + d0 * radius, base + d1 * radius, apex, color, out);
        } else {
            Quad(base + d0 * radius, base + d1 * radius, apex + d1 * top, apex + d0 * top, color, out);
            Triangle(apex, apex + d0 * top, apex + d1 * top, capColor, {0, 1, 0});
        }
    }
}

// `centre` is the middle of the length, so length 4 reaches 2 each way. The axis may have any
// length but zero, and both ends are capped.
void MeshBuilder::Cylinder(const Vector3& centre, const Vector3& axisIn, float radius, float length, int sides,
                           const Vector4& color, const Vector4& capColor) {
    Vector3 axis = glm::normalize(axisIn);
    // A reference nearly parallel to the axis would give a cross product near zero, so steep axes
    // use x instead of y.
    Vector3 ref = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    Vector3 u = glm::normalize(glm::cross(axis, ref)), w = glm::cross(axis, u);
    Vector3 e0 = centre - axis * (length * 0.5f), e1 = centre + axis * (length * 0.5f);
    const float step = 6.2831853f / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        float a0 = step * i, a1 = step * (i + 1), am = (a0 + a1) * 0.5f;
        Vector3 d0 = (u * std::cos(a0) + w * std::sin(a0)) * radius, d1 = (u * std::cos(a1) + w * std::sin(a1)) * radius;
        Quad(e0 + d0, e0 + d1, e1 + d1, e1 + d0, color, u * std::cos(am) + w * std::sin(am));
        Triangle(e0, e0 + d0, e0 + d1, capColor, -axis);
        Triangle(e1, e1 + d0, e1 + d1, capColor, axis);
    }
}

}  // namespace hexmoor::platform

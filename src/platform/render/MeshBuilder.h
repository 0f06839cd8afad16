#pragma once
#include "platform/render/Mesh.h"

namespace hexmoor::platform {

// Appends flat-shaded low-poly shapes to one submesh of a mesh, with vertex colours. Each face is
// given an outward hint, so the winding is always the front-facing one whatever order the corners
// come in.
class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh, size_t submesh = 0);
    void SetSubmesh(size_t submesh);

    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector4& color, const Vector3& outward,
                  Vector2 ua = {0, 0}, Vector2 ub = {0, 0}, Vector2 uc = {0, 0});
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector4& color, const Vector3& outward, Vector2 ua = {0, 0},
              Vector2 ub = {0, 0}, Vector2 uc = {0, 0}, Vector2 ud = {0, 0});
    // An axis-aligned box turned by `yawDegrees` about y, standing on `base` (no bottom face).
    void Box(const Vector3& base, const Vector3& size, const Vector4& color, float yawDegrees = 0.0f);
    // A gabled roof over a box of that footprint: ridge along the box's local x.
    void GableRoof(const Vector3& base, const Vector3& size, float height, const Vector4& color, const Vector4& gableColor,
                   float yawDegrees = 0.0f, float overhang = 0.02f);
    // A cone (or a cylinder with topRadius > 0) standing on `base`; a top cap when topRadius > 0.
    void Cone(const Vector3& base, float radius, float topRadius, float height, int sides, const Vector4& color,
              const Vector4& capColor);
    // A cylinder lying along `axis` through `centre` (wheels, logs, bales).
    void Cylinder(const Vector3& centre, const Vector3& axis, float radius, float length, int sides, const Vector4& color,
                  const Vector4& capColor);

private:
    Mesh& mesh_;
    size_t submesh_;
};

}  // namespace hexmoor::platform

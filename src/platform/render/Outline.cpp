/*
 * Builds the highlight line as a separate child object. Enabling gathers the vertices of the
 * meshes below the owner, flattens them to x and z, takes their convex hull and feeds its corners
 * to a LineRenderer. Disabling or destroying removes that object, and line_ tells whether one
 * exists.
 */
#include "platform/render/Outline.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"

namespace hexmoor::platform {

namespace {

// World units of line per outline pixel unit.
constexpr float kWorldPerWidthUnit = 0.009f;

// Positive when o, a, b turn left, zero when they lie on one line: (0,0), (1,0), (1,1) gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain, counter-clockwise, without repeated points.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    // Needs the sorted order, as unique drops only neighbouring repeats.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vector2> hull(2 * points.size());
    size_t k = 0;
    for (const Vector2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back builds the other side. `lower` keeps it from popping the first side's corners:
    // with 3 of them, popping starts at 4.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The walk ends on the point it began with, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

void Outline::Refresh() {
    // OnEnable does nothing while a line exists, so the old one must go first.
    OnDisable();
    OnEnable();
}

void Outline::OnEnable() {
    if (line_) return;
    GameObject* owner = gameObject();
    std::vector<Vector2> footprint;
    float top = -std::numeric_limits<float>::max();
    const Matrix4 toOwner = owner->transform()->worldToLocalMatrix();
    for (MeshFilter* filter : owner->GetComponentsInChildren<MeshFilter>()) {
        if (!filter->sharedMesh()) continue;
        for (const Vector3& local : filter->sharedMesh()->positions) {
            // Through world space into the owner's, so that children with their own offset and
            // turn share one frame.
            const Vector3 p(toOwner * Vector4(filter->transform()->TransformPoint(local), 1.0f));
            footprint.emplace_back(p.x, p.z);
            top = std::max(top, p.y);
        }
    }
    const std::vector<Vector2> hull = ConvexHull(std::move(footprint));
    // No vertices, or vertices that lie on one line from above, leave fewer than three corners and
    // nothing to draw round.
    if (hull.size() < 3) return;

    Vector2 centre{0.0f};
    for (const Vector2& p : hull) centre += p;
    centre /= static_cast<float>(hull.size());
    const float lineWidth = width * kWorldPerWidthUnit;

    GameObject* go = GameObject::Create("Outline");
    go->transform()->SetParent(owner->transform(), false);
    go->SetLayer(owner->layer());
    auto* ribbon = go->AddComponent<LineRenderer>();
    for (const Vector2& p : hull) {
        const Vector2 out = p - centre;
        const float length = glm::length(out);
        // Corners move away from the centre by half the line's width: a width of 10 makes a line
        // of 0.09 and a push of 0.045. The length check avoids dividing by zero.
        const Vector2 pushed = length > 0.0f ? p + out / length * (lineWidth * 0.5f) : p;
        ribbon->points.push_back({pushed.x, top + 0.01f, pushed.y});
    }
    ribbon->loop = true;
    ribbon->width = lineWidth;
    ribbon->color = color;
    line_ = go;
}

void Outline::OnDisable() {
    if (line_) Destroy(line_.get());
    line_.Reset();
}

void Outline::OnDestroy() { OnDisable(); }

}  // namespace hexmoor::platform

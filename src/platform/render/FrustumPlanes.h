#pragma once
#include <glm/glm.hpp>

namespace hexmoor::platform {

// The six planes of a view-projection's frustum, normals inwards, for culling bounding spheres.
struct FrustumPlanes {
    glm::vec4 p[6];

    static FrustumPlanes Of(const glm::mat4& viewProj) {
        auto row = [&](int i) { return glm::vec4(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]); };
        FrustumPlanes f;
        f.p[0] = row(3) + row(0);
        f.p[1] = row(3) - row(0);
        f.p[2] = row(3) + row(1);
        f.p[3] = row(3) - row(1);
        f.p[4] = row(3) + row(2);
        f.p[5] = row(3) - row(2);
        for (auto& pl : f.p) pl /= glm::length(glm::vec3(pl));
        return f;
    }
    // Whether a box (centre, half size) may be partly inside: no plane has all of it behind.
    bool Visible(const glm::vec3& c, const glm::vec3& half) const {
        for (const auto& pl : p)
            if (glm::dot(glm::vec3(pl), c) + pl.w < -glm::dot(glm::abs(glm::vec3(pl)), half)) return false;
        return true;
    }
    // Whether a sphere is at least partly inside.
    bool Visible(const glm::vec3& c, float r) const {
        for (const auto& pl : p)
            if (glm::dot(glm::vec3(pl), c) + pl.w < -r) return false;
        return true;
    }
};

}  // namespace hexmoor::platform

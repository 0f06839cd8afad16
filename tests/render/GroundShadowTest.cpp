// The sun's soft shadows and the ground: a column standing on the ground shades it on the side away
// from the sun, right from its foot; lit ground is even (no acne); the ground fades into the sky at
// its rim; the shadow map keeps to whole texels while the camera moves.
#include <cmath>
#include <functional>

#include "render/RenderFixture.h"

#include "platform/core/Transform.h"
#include "platform/render/GroundPlane.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/ShadowPass.h"

using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {
const Vector3 kGroundColor(0.35f, 0.62f, 0.30f);
const Vector4 kSky(0.55f, 0.45f, 0.75f, 1.0f);  // violet: unlike the ground

float Luma(const Vector3& c) { return glm::dot(c, Vector3(0.299f, 0.587f, 0.114f)); }

class GroundShadowTest : public RenderFixture {
protected:
    // A sun from beyond the column on the right, so that its shadow falls towards the camera's left in
    // plain view; shadows on or off. A plain ground of radius 4 at the origin.
    void BuildScene(bool shadows) {
        cam = MakeCamera({0.0f, 4.0f, -4.0f}, {45, 0, 0});
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = kSky;
        GameObject* sunObject = GameObject::Create("Sun");
        sunObject->transform()->SetEulerAngles({50.0f, -120.0f, 0.0f});
        auto* sun = sunObject->AddComponent<Light>();
        sun->shadows = shadows ? Light::Shadows::Soft : Light::Shadows::None;
        const Vector3 f = sunObject->transform()->forward();
        away = glm::normalize(Vector3(f.x, 0.0f, f.z));
        GameObject* groundObject = GameObject::Create("Ground");
        groundObject->transform()->SetPosition({0.0f, -0.01f, 0.0f});
        auto* ground = groundObject->AddComponent<GroundPlane>();
        ground->material = std::make_shared<Material>("ground", Vector4(kGroundColor, 1.0f));
        ground->radius = 4.0f;
        ground->fade = 0.5f;
    }
    // A column 0.4 wide and 0.9 tall standing at the origin.
    MeshRenderer* AddColumn() {
        auto mesh = std::make_shared<Mesh>("Column");
        mesh->submeshes.resize(1);
        MeshBuilder(*mesh).Box({0.0f, 0.0f, 0.0f}, {0.4f, 0.9f, 0.4f}, Vector4(1.0f));
        mesh->MarkChanged();
        GameObject* column = GameObject::Create("Column");
        column->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = column->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Material>("stone", Vector4(0.8f, 0.8f, 0.8f, 1.0f)));
        return renderer;
    }
    Vector3 At(const PixelImage& img, const Vector3& world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);

        const float scale = static_cast<float>(img.width) / static_cast<float>(Screen::width);
        return Pixel(img, s.x * scale, s.y * scale);
    }
    Camera* cam = nullptr;
    Vector3 away{0.0f};  // along the ground, the way shadows fall
};
}  // namespace

TEST_F(GroundShadowTest, AColumnShadesTheGroundAwayFromTheSunFromItsFootOnward) {
    BuildScene(true);
    AddColumn();
    PixelImage img = Render();
    Keep(img, "ground_shadow");
    const Vector3 side = glm::normalize(glm::cross(away, Vector3(0, 1, 0)));
    const float lit = Luma(At(img, -away * 1.8f));
    // The ground is there, in its colour, where nothing shades it.
    const Vector3 open = At(img, -away * 1.8f + side * 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(open), glm::normalize(kGroundColor)), 0.98f) << "not the ground's colour";
    // In the shadow, and just beside the foot (no gap between the column and its shadow).
    for (float from : {0.65f, 0.24f}) EXPECT_LT(Luma(At(img, away * from)), 0.75f * lit) << from << " from the column's axis";
    // Beside the shadow, the ground is lit again.
    EXPECT_GT(Luma(At(img, away * 0.65f + side * 0.9f)), 0.9f * lit);

    // The same scene without shadows: the ground behind the column is as bright as in front, and the
    // column's sunny top as bright as with them (its program is the shadowed one, lit wholly).
    const Vector3 top(0.0f, 0.9f, 0.0f);
    const float litTop = Luma(At(img, top));
    Engine::Get().Reset();
    BuildScene(false);
    AddColumn();
    PixelImage plain = Render();
    EXPECT_GT(Luma(At(plain, away * 0.65f)), 0.95f * Luma(At(plain, -away * 1.8f)));
    EXPECT_NEAR(Luma(At(plain, top)), litTop, 0.02f);
}

// The ground beyond the casters is drawn without the shadow maps: a tall column off the ground's
// centre still throws its whole shadow outwards, over rings that lie well beyond the column itself.
TEST_F(GroundShadowTest, AShadowFallingOutwardsReachesPastItsCaster) {
    BuildScene(true);
    FindObjectOfType<GroundPlane>()->radius = 8.0f;
    const Vector3 foot = away * 0.8f;
    MeshRenderer* column = AddColumn();
    column->transform()->SetPosition(foot);
    column->transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
    column->SetStatic(true);  // its shadow is cast from its own bounds
    PixelImage img = Render();
    Keep(img, "ground_shadow_outwards");
    const Vector3 side = glm::normalize(glm::cross(away, Vector3(0, 1, 0)));
    // Its shadow runs about two beyond the foot: its far end lies beyond the column's bounds.
    for (float from : {0.6f, 1.4f, 1.8f}) {
        const Vector3 p = foot + away * from;
        EXPECT_LT(Luma(At(img, p)), 0.75f * Luma(At(img, p + side * 0.9f))) << from << " beyond the column's foot";
    }
}

// Settled casters keep their map while others move within their bounds: a moving caster is drawn
// over it; one that casts no shadow costs no drawing at all and leaves the ground lit.
TEST_F(GroundShadowTest, WhatMovesIsDrawnOverTheKeptMapOfWhatStands) {
    BuildScene(true);
    const Vector3 side = glm::normalize(glm::cross(away, Vector3(0, 1, 0)));
    const Vector3 east = side * 1.6f, west = -side * 1.6f - away * 1.2f;
    MeshRenderer* standing = AddColumn();
    standing->transform()->SetPosition(east);
    standing->SetStatic(true);
    AddColumn()->transform()->SetPosition(west);
    standing = Engine::Get().FindObjectsOfType<MeshRenderer>().back();
    standing->SetStatic(true);
    MeshRenderer* car = AddColumn();  // small, as a car is beside the tiles: its bounds stay inside theirs
    car->transform()->SetLocalScale(Vector3(0.6f));
    car->transform()->SetPosition((east + west) * 0.5f);
    MeshRenderer* ghost = AddColumn();
    ghost->castShadow = false;
    ghost->transform()->SetPosition(-side * 1.6f);
    PixelImage img = Render(4);
    const float lit = Luma(At(img, -away * 1.8f));
    EXPECT_GT(Luma(At(img, -side * 1.6f + away * 0.65f)), 0.9f * lit) << "an object that casts no shadow shades the ground";

    const Vector3 drivenTo = east * 0.25f + west * 0.75f;  // still between the standing ones
    const struct {
        const char* what;
        std::function<void()> change;
        int settledDraws, movingDraws;
    } cases[] = {
        {"nothing changed", [] {}, 0, 0},
        {"the object casting no shadow moved", [&] { ghost->transform()->SetPosition(-side * 1.6f + away * 0.2f); }, 0, 0},
        {"the moving caster moved", [&] { car->transform()->SetPosition(drivenTo); }, 0, 1},
        {"a standing caster changed", [&] { standing->SetSharedMaterial(car->sharedMaterial()); }, 1, 1},
        // Out past the standing ones (the square grows to take it), then back: the grown square stays.
        {"the moving caster went beyond the standing ones", [&] { car->transform()->SetPosition(east + side * 1.5f); }, 1, 1},
        {"the moving caster came back", [&] { car->transform()->SetPosition(drivenTo); }, 0, 1},
    };
    HeadlessDriver driver;
    for (const auto& c : cases) {
        c.change();
        driver.Frame();
        window.renderer().RenderFrame(Screen::width, Screen::height);
        EXPECT_EQ(window.renderer().stats().shadowSettledDraws, c.settledDraws) << c.what;
        EXPECT_EQ(window.renderer().stats().shadowMovingDraws, c.movingDraws) << c.what;
    }
    img = window.renderer().ReadPixels();
    Keep(img, "moving_shadow");
    EXPECT_LT(Luma(At(img, east + away * 0.5f)), 0.75f * lit) << "a standing column's shadow is gone";
    EXPECT_LT(Luma(At(img, drivenTo + away * 0.3f)), 0.75f * lit) << "no shadow where the moving column went";
    EXPECT_GT(Luma(At(img, (east + west) * 0.5f + away * 0.3f)), 0.9f * lit) << "a shadow left where the moving column was";
}

// The coarse map's texels are far larger than the details of things: a settled object goes into it
// at its least detail (its far mesh, without the details that vanish with distance), into the sharp
// map as the camera draws it.
TEST_F(GroundShadowTest, TheCoarseMapTakesSettledObjectsAtTheirLeastDetail) {
    auto triangles = [](const Mesh& m) { return static_cast<int64_t>(m.submeshes[0].size() / 3); };
    auto drawn = [&](bool shadows, int64_t& near, int64_t& far, int64_t& detail) {
        Engine::Get().Reset();
        BuildScene(shadows);
        MeshRenderer* column = AddColumn();
        auto flat = std::make_shared<Mesh>("Far column");
        flat->submeshes.resize(1);
        MeshBuilder(*flat).Quad({-0.2f, 0.9f, -0.2f}, {-0.2f, 0.9f, 0.2f}, {0.2f, 0.9f, 0.2f}, {0.2f, 0.9f, -0.2f}, Vector4(1.0f), {0, 1, 0});
        flat->MarkChanged();
        column->lodMesh = flat;
        column->lodPixels = 8.0f;
        column->SetStatic(true);
        MeshRenderer* cap = AddColumn();  // a detail on top, not drawn below 4 pixels across
        cap->transform()->SetLocalScale(Vector3(0.3f));
        cap->transform()->SetPosition({0.0f, 0.9f, 0.0f});
        cap->lodMinPixels = 4.0f;
        cap->SetStatic(true);
        near = triangles(*column->filter()->sharedMesh());
        far = triangles(*flat);
        detail = triangles(*cap->filter()->sharedMesh());
        Render(1);
        return window.renderer().stats().triangles;
    };
    int64_t near = 0, far = 0, detail = 0;
    const int64_t shaded = drawn(true, near, far, detail), plain = drawn(false, near, far, detail);
    ASSERT_NE(far, near);
    EXPECT_EQ(shaded - plain, (near + detail) + far) << "the sharp map as drawn, the coarse one at the least detail";
}

// A moving caster is drawn over the kept map, what it covered put back before it is drawn elsewhere:
// no shadow left behind, and the standing one's shadow under it whole again.
TEST_F(GroundShadowTest, AMovingCasterLeavesTheKeptMapAsItWas) {
    BuildScene(true);
    const Vector3 side = glm::normalize(glm::cross(away, Vector3(0, 1, 0)));
    MeshRenderer* standing = AddColumn();
    standing->transform()->SetPosition(side * 1.2f);
    standing->SetStatic(true);
    AddColumn()->transform()->SetPosition(-side * 1.6f - away * 1.2f);
    Engine::Get().FindObjectsOfType<MeshRenderer>().back()->SetStatic(true);
    MeshRenderer* car = AddColumn();
    car->transform()->SetLocalScale(Vector3(0.6f));
    // First over the standing one's shadow, then between the two standing ones (the square stays).
    const Vector3 first = side * 0.75f, then = -side * 0.2f - away * 0.6f;
    const Vector3 leftBehind = first + away * 0.3f;
    car->transform()->SetPosition(first);
    PixelImage img = Render(3);
    const float lit = Luma(At(img, -away * 1.8f));
    ASSERT_LT(Luma(At(img, leftBehind)), 0.75f * lit);
    car->transform()->SetPosition(then);
    img = Render(1);
    EXPECT_EQ(window.renderer().stats().shadowSettledDraws, 0);
    EXPECT_EQ(window.renderer().stats().shadowMovingDraws, 1);
    EXPECT_GT(Luma(At(img, leftBehind)), 0.9f * lit) << "a shadow left where the moving column was";
    EXPECT_LT(Luma(At(img, side * 1.05f + away * 0.4f)), 0.75f * lit) << "the standing column's shadow was not put back";
    EXPECT_LT(Luma(At(img, then + away * 0.3f)), 0.75f * lit) << "no shadow where the moving column went";
}

TEST_F(GroundShadowTest, LitSurfacesAreEvenWithShadowsOn) {
    BuildScene(true);
    AddColumn();
    PixelImage img = Render();
    // Patches of lit ground and of the column's sunny top: acne would stripe them.
    struct Patch {
        Vector3 centre, u, v;
    };
    const Vector3 side = glm::normalize(glm::cross(away, Vector3(0, 1, 0)));
    for (const Patch& p : {Patch{-away * 1.8f, side * 0.3f, away * 0.3f}, Patch{Vector3(0.0f, 0.9f, 0.0f), side * 0.1f, away * 0.1f}}) {
        float lo = 1.0f, hi = 0.0f;
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j) {
                const float l = Luma(At(img, p.centre + p.u * (i / 4.0f) + p.v * (j / 4.0f)));
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
        EXPECT_LT(hi - lo, 0.03f) << "uneven light round (" << p.centre.x << ", " << p.centre.y << ", " << p.centre.z << ")";
    }
}

TEST_F(GroundShadowTest, TheGroundFadesIntoTheSkyTowardsItsRim) {
    BuildScene(true);
    PixelImage img = Render();
    Keep(img, "ground_rim");
    const Vector3 sky(kSky);
    const Vector3 inner = At(img, {0.8f, 0.0f, 1.0f}), rim = At(img, {0.0f, 0.0f, 3.0f}), beyond = At(img, {0.0f, 0.0f, 4.6f});
    EXPECT_LT(glm::length(beyond - sky), 0.03f) << "the ground reaches past its radius";
    const float whole = glm::length(inner - sky), half = glm::length(rim - sky);
    EXPECT_GT(whole, 0.2f) << "no ground under the camera";
    EXPECT_GT(half, 0.2f * whole);
    EXPECT_LT(half, 0.8f * whole) << "no fade towards the rim";
}

// Over the sky the ground works out the gradient it fades into: its rim meets the sky's own pixels
// without a seam. Where its solid disc fills the view, the sky is not drawn at all.
TEST_F(GroundShadowTest, OverTheSkyTheRimMeetsTheGradientAndTheSkyGoesWhereTheGroundFillsTheView) {
    BuildScene(true);
    cam->clearFlags = Camera::ClearFlags::Skybox;
    PixelImage img = Render();
    Keep(img, "ground_rim_sky");
    // Just inside the rim and just beyond it, a few pixels apart on the screen: the same sky.
    const Vector3 rim = At(img, {0.0f, 0.0f, 3.96f}), beyond = At(img, {0.0f, 0.0f, 4.1f}), inner = At(img, {0.8f, 0.0f, 1.0f});
    EXPECT_LT(glm::length(rim - beyond), 0.02f) << "a seam where the ground meets the sky";
    EXPECT_GT(glm::length(inner - beyond), 0.2f) << "no ground under the camera";
    const int withSky = window.renderer().stats().drawCalls;
    // Close over the ground, looking down: its solid disc (radius 2) is all the camera sees.
    cam->transform()->SetPosition({0.0f, 0.6f, 0.0f});
    cam->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    img = Render();
    Keep(img, "ground_fills_view");
    EXPECT_EQ(window.renderer().stats().drawCalls, withSky - 1) << "the sky is drawn where the ground hides it";
    for (const auto& [x, y] : {std::pair{0.02f, 0.02f}, {0.98f, 0.98f}, {0.5f, 0.5f}, {0.02f, 0.98f}})
        EXPECT_GT(glm::dot(glm::normalize(Pixel(img, x * img.width, y * img.height)), glm::normalize(kGroundColor)), 0.98f)
            << "not the ground at " << x << ", " << y;
}

TEST_F(GroundShadowTest, TheShadowMapMovesInWholeTexelsWithTheCamera) {
    BuildScene(true);
    const glm::vec3 lo(-6.0f, -0.01f, -6.0f), hi(6.0f, 1.0f, 6.0f);
    glm::mat4 first;
    float texel = 0.0f;
    ASSERT_TRUE(ShadowPass::Fit(CameraView::Of(cam), lo, hi, first, texel));
    const glm::vec4 point(0.3f, 0.1f, 0.2f, 1.0f);
    const glm::vec2 before = glm::vec2(first * point) * 0.5f * static_cast<float>(ShadowPass::kSize);
    for (float dx : {0.0013f, 0.37f, 1.1f}) {
        cam->transform()->SetPosition(Vector3(dx, 4.0f, -4.0f + dx * 0.5f));
        glm::mat4 moved;
        float movedTexel = 0.0f;
        ASSERT_TRUE(ShadowPass::Fit(CameraView::Of(cam), lo, hi, moved, movedTexel));
        EXPECT_FLOAT_EQ(movedTexel, texel) << "the map changed size for a move of " << dx;
        const glm::vec2 shift = glm::vec2(moved * point) * 0.5f * static_cast<float>(ShadowPass::kSize) - before;
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.01f) << dx;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.01f) << dx;
    }
    // A camera that looks up at the sky sees none of the box: no map.
    cam->transform()->SetEulerAngles({-60.0f, 0.0f, 0.0f});
    glm::mat4 none;
    EXPECT_FALSE(ShadowPass::Fit(CameraView::Of(cam), lo, hi, none, texel));
}

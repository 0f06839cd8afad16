// The one-draw path reads each slot's material by its number in the table: with the table nearly
// full every slot of every object still shows its own material's colour (numbers past 2^23 once
// rounded to a neighbour's), and a material whose colour lies outside what the table holds is drawn
// as it is by the general path.
#include "render/RenderFixture.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {
constexpr int kColumns = 10, kRows = 8;  // objects, three materials each: 240 numbers
constexpr float kSpacing = 1.0f;

class MaterialTableRenderTest : public RenderFixture {
protected:
    // An object of three boxes in a row, one a slot, at grid place (c, r).
    MeshRenderer* AddObject(const MeshPtr& mesh, int c, int r, const std::vector<Vector3>& colours) {
        GameObject* go = GameObject::Create("Object");
        go->transform()->SetPosition(Place(c, r));
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        std::vector<MaterialPtr> materials;
        for (const Vector3& colour : colours) {
            auto m = std::make_shared<Material>("m", Vector4(colour, 1.0f));
            m->unlit = true;  // the colour as it is
            materials.push_back(m);
        }
        renderer->SetSharedMaterials(materials);
        return renderer;
    }
    static Vector3 Place(int c, int r) { return {(c - kColumns * 0.5f + 0.5f) * kSpacing, 0.0f, (r - kRows * 0.5f + 0.5f) * kSpacing}; }
    static Vector3 BoxCentre(int c, int r, int slot) { return Place(c, r) + Vector3((slot - 1) * 0.3f, 0.1f, 0.0f); }
    // Distinct colours for every slot of every object, in whole 8-bit steps.
    static Vector3 ColourOf(int object, int slot) {
        const int n = object * 3 + slot;
        return Vector3(static_cast<float>(40 + (n * 37) % 200), static_cast<float>(40 + (n * 71) % 200), static_cast<float>(40 + (n * 13) % 200)) /
               255.0f;
    }
    Vector3 At(const PixelImage& img, Camera* cam, const Vector3& world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);
        const float scale = static_cast<float>(img.width) / static_cast<float>(Screen::width);
        return Pixel(img, s.x * scale, s.y * scale);
    }
};
}  // namespace

TEST_F(MaterialTableRenderTest, EverySlotShowsItsOwnMaterialWithTheTableNearlyFull) {
    Camera* cam = MakeCamera({0.0f, 9.0f, 0.0f}, {90, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = kRows * kSpacing * 0.55f;
    cam->backgroundColor = {0, 0, 0, 1};
    auto mesh = std::make_shared<Mesh>("Three boxes");
    mesh->submeshes.resize(3);
    for (int slot = 0; slot < 3; ++slot) {
        MeshBuilder builder(*mesh, static_cast<size_t>(slot));
        builder.Box(BoxCentre(0, 0, slot) - Place(0, 0) - Vector3(0.0f, 0.1f, 0.0f), {0.25f, 0.2f, 0.6f}, Vector4(1.0f));
    }
    mesh->MarkChanged();
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) AddObject(mesh, c, r, {ColourOf(r * kColumns + c, 0), ColourOf(r * kColumns + c, 1), ColourOf(r * kColumns + c, 2)});
    // One more whose colour is brighter than the table holds: drawn all the same, as it is.
    MeshRenderer* bright = AddObject(mesh, 0, 0, {Vector3(1.5f, 0.2f, 0.2f), Vector3(1.5f, 0.2f, 0.2f), Vector3(1.5f, 0.2f, 0.2f)});
    bright->transform()->SetPosition(Place(0, 0) + Vector3(0.0f, 0.5f, 0.0f));  // over the first object
    const PixelImage img = Render();
    Keep(img, "material_table");
    int wrong = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (int slot = 0; slot < 3; ++slot) {
                if (r == 0 && c == 0) continue;
                const Vector3 seen = At(img, cam, BoxCentre(c, r, slot) + Vector3(0.0f, 0.1f, 0.0f)), want = ColourOf(r * kColumns + c, slot);
                if (glm::length(seen - want) > 0.02f) {
                    ++wrong;
                    ADD_FAILURE() << "object " << c << ", " << r << " slot " << slot << " shows (" << seen.r << ", " << seen.g << ", "
                                  << seen.b << "), not (" << want.r << ", " << want.g << ", " << want.b << ")";
                }
                if (wrong > 5) return;
            }
    const Vector3 top = At(img, cam, Place(0, 0) + Vector3(0.0f, 0.7f, 0.0f));
    EXPECT_GT(top.r, 0.99f) << "the bright object is not drawn in its colour";
    EXPECT_LT(top.g, 0.25f);
}

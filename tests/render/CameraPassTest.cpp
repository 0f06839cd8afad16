#include <cstdio>

#include <stb_image.h>

#include "render/RenderFixture.h"
#include "prefs/TempDir.h"

#include "platform/core/Transform.h"
#include "look/TileMeshFactory.h"
#include "look/TileVisual.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;
using hexmoor::testing::RenderFixture;

namespace {
class CameraPassTest : public RenderFixture {};
constexpr int kHandLayer = 5;
}  // namespace

// The hand's tile pictures: board cells on their own layer, seen by an interface camera that draws
// after the main one into a corner of the screen.
TEST_F(CameraPassTest, CamerasDrawInDepthOrderIntoTheirViewportsWithTheirMasks) {
    Camera* main = MakeCamera({0, 5, -4}, {50, 0, 0});
    main->cullingMask = ~(1u << kHandLayer);
    main->backgroundColor = {0.2f, 0.2f, 0.25f, 1};
    main->clearFlags = Camera::ClearFlags::SolidColor;

    GameObject* handCamGo = GameObject::Create("HandCamera");
    handCamGo->transform()->SetPosition({100, 3, 0});
    handCamGo->transform()->SetEulerAngles({90, 0, 0});
    auto* hand = handCamGo->AddComponent<Camera>();
    hand->cullingMask = 1u << kHandLayer;
    hand->depth = 10;
    hand->rect = {0.75f, 0.0f, 0.25f, 0.3f};
    hand->clearFlags = Camera::ClearFlags::Depth;  // the scene shows around the picture
    hand->fieldOfView = 40;

    // A lake tile in the hand (far away at x = 100, on the hand layer), a field tile on the board.
    TileVisual* inHand = TileVisual::Create({"Lake", "Lake", "Lake", "Lake", "Lake", "Lake"});
    inHand->transform()->SetPosition({100, 0, 0});
    inHand->gameObject()->SetLayerRecursively(kHandLayer);
    TileVisual* onBoard = TileVisual::Create({"Field", "Field", "Field", "Field", "Field", "Field"});
    // A copy of the hand tile on the board layer right under the hand camera: must not show there.
    TileVisual* decoy = TileVisual::Create({"Barn", "Barn", "Barn", "Barn", "Barn", "Barn"});
    decoy->transform()->SetPosition({100, -0.5f, 0});

    PixelImage img = Render();
    Keep(img, "cameras");
    // The hand picture: blue lake in the bottom-right viewport, where the hand camera projects it.
    Vector3 s = hand->WorldToScreenPoint({100, TileMeshFactory::kTopHeight, 0.15f});
    EXPECT_GT(s.x, 0.75f * img.width);
    EXPECT_LT(s.y, 0.3f * img.height);
    Vector3 lake = Pixel(img, s.x, s.y);
    EXPECT_GT(lake.b, lake.r + 0.15f) << lake.r << "," << lake.g << "," << lake.b;
    // The main camera's view elsewhere: the field tile yellow, the background where nothing is.
    Vector3 f = main->WorldToScreenPoint({0.1f, TileMeshFactory::kTopHeight, 0.1f});
    Vector3 field = Pixel(img, f.x, f.y);
    EXPECT_GT(field.r, field.b + 0.2f);
    EXPECT_GT(field.g, field.b + 0.2f);
    Vector3 bg = Pixel(img, 10, img.height - 10.0f);
    EXPECT_LT(glm::length(bg - Vector3(0.2f, 0.2f, 0.25f)), 0.03f);
    // The hand camera keeps what the main camera drew outside its picture: corner of its viewport.
    Vector3 corner = Pixel(img, 0.75f * img.width + 2, 0.3f * img.height - 2);
    EXPECT_LT(glm::length(corner - Vector3(0.2f, 0.2f, 0.25f)), 0.05f);
    // The board camera never draws the hand layer: the lake is not in its view of x = 100.
    main->transform()->SetPosition({100, 5, -4});
    hand->SetEnabled(false);
    PixelImage boardOnly = Render();
    Vector3 m = main->WorldToScreenPoint({100, TileMeshFactory::kTopHeight, 0.1f});
    Vector3 seen = Pixel(boardOnly, m.x, m.y);
    EXPECT_LT(seen.b, seen.r) << "hand tile drawn by the board camera";
    (void)onBoard;
}

TEST_F(CameraPassTest, ScreenshotIsAReadablePngOfTheFrame) {
    MakeCamera({0, 5, -4}, {50, 0, 0});
    TileVisual::Create({"Forest", "River", "Field", "Road", "Bonus", "City"});
    Render();
    const TempDir temp;
    const std::string path = temp / "shot.png";
    ASSERT_TRUE(Renderer::SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, Screen::width);
    EXPECT_EQ(h, Screen::height);
    // Rows run from the top: the sky's lighter bottom is at the end of the file.
    auto lum = [&](int x, int y) {
        const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 4;
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(lum(5, h - 5), lum(5, 5));
    stbi_image_free(data);
    // An unwritable place is a logged failure, not a crash.
    Log::Clear();
    EXPECT_FALSE(Renderer::SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(Log::Contains("Screenshot", LogLevel::Error));
}

// A loading screen's camera paints the whole screen over the scene built behind it: the scene's
// camera is not drawn at all, and is again as soon as the cover leaves part of the screen.
TEST_F(CameraPassTest, ACameraCoveringTheScreenHidesTheOnesBefore) {
    Camera* main = MakeCamera({0, 5, -4}, {50, 0, 0});
    main->clearFlags = Camera::ClearFlags::SolidColor;
    main->backgroundColor = {0.2f, 0.2f, 0.25f, 1};
    TileVisual::Create({"Field", "Field", "Field", "Field", "Field", "Field"});
    auto* cover = GameObject::Create("Cover")->AddComponent<Camera>();
    cover->depth = 100;
    cover->cullingMask = 0;
    cover->clearFlags = Camera::ClearFlags::SolidColor;
    cover->backgroundColor = {0.1f, 0.6f, 0.1f, 1};

    PixelImage covered = Render();
    EXPECT_EQ(window.renderer().stats().drawCalls, 0);
    const Vector3 f = main->WorldToScreenPoint({0.1f, TileMeshFactory::kTopHeight, 0.1f});
    EXPECT_LT(glm::length(Pixel(covered, f.x, f.y) - Vector3(0.1f, 0.6f, 0.1f)), 0.03f);

    cover->rect = {0.0f, 0.0f, 0.1f, 0.1f};
    PixelImage partly = Render();
    EXPECT_GT(window.renderer().stats().drawCalls, 0);
    const Vector3 field = Pixel(partly, f.x, f.y);
    EXPECT_GT(field.r, field.b + 0.2f);
    EXPECT_LT(glm::length(Pixel(partly, 2, 2) - Vector3(0.1f, 0.6f, 0.1f)), 0.03f);
}

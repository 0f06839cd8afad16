// Edges are anti-aliased whichever way the frame is smoothed (multisampled, or single-sampled with the
// edge-smoothing pass after it): along a tile's outline the pixels blend the tile into the background
// instead of stepping from one to the other, in the main camera's picture and in a smaller one drawn
// over it. The smoothing pass leaves flat areas and the interface exactly as they were drawn.
#include <cmath>

#include "render/RenderFixture.h"

#include "look/TileVisual.h"
#include "platform/core/Transform.h"

using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {
const Vector3 kBackground(0.55f, 0.45f, 0.75f);

constexpr int kInsetLayer = 9;

class AntiAliasingTest : public RenderFixture {
protected:
    // The tile fills the middle of the screen, or the right half of it in a second camera drawn over
    // a first that sees nothing.
    void BuildTile(bool inset = false) {
        Camera* cam = MakeCamera({0.0f, 2.2f, -1.9f}, {48, 0, 0});
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = Vector4(kBackground, 1.0f);
        auto* tile = hexmoor::look::TileVisual::Create({"Forest", "Forest", "Forest", "Forest", "Forest", "Forest"});
        tile->transform()->SetEulerAngles({0.0f, 7.0f, 0.0f});  // slanted edges on every row
        if (!inset) return;
        cam->cullingMask = ~(1u << kInsetLayer);
        tile->gameObject()->SetLayerRecursively(kInsetLayer);
        auto* go = GameObject::Create("Inset Camera");
        go->transform()->SetPosition({0.0f, 2.2f, -1.9f});
        go->transform()->SetEulerAngles({48, 0, 0});
        Camera* second = go->AddComponent<Camera>();
        second->fieldOfView = 50.0f;
        second->depth = 1.0f;
        second->rect = {0.5f, 0.0f, 0.5f, 1.0f};
        second->cullingMask = 1u << kInsetLayer;
        second->clearFlags = Camera::ClearFlags::SolidColor;
        second->backgroundColor = Vector4(kBackground, 1.0f);
    }
    PixelImage RenderWith(AntiAliasing mode) {
        window.renderer().SetAntiAliasing(mode);
        return Render();
    }
    // Along the rows of the screen's middle third, the first pixel off the background is a blend of
    // it and the tile where the edges are smoothed.
    void ExpectOutlineBlendsWhenSmoothed(const std::string& shot) {
        const struct {
            AntiAliasing mode;
            bool blends;
        } cases[] = {{AntiAliasing::Multisample, true}, {AntiAliasing::PostProcess, true}, {AntiAliasing::Off, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(AntiAliasingMode::Name(c.mode));
            PixelImage img = RenderWith(c.mode);
            Keep(img, "antialiasing-" + shot + AntiAliasingMode::Name(c.mode));
            EXPECT_EQ(window.renderer().multisamples() >= 2, c.mode == AntiAliasing::Multisample);
            EXPECT_EQ(window.renderer().edgeSmoothed(), c.mode == AntiAliasing::PostProcess);
            int rows = 0, blended = 0;
            for (int y = img.height / 3; y < img.height * 2 / 3; ++y) {
                // From the left edge of the screen to the first pixel off the background.
                for (int x = 1; x + 4 < img.width; ++x) {
                    const float off = glm::length(Pixel(img, float(x), float(y)) - kBackground);
                    if (off < 0.03f) continue;
                    const float inside = glm::length(Pixel(img, float(x + 4), float(y)) - kBackground);
                    ++rows;
                    if (off < 0.75f * inside) ++blended;
                    break;
                }
            }
            ASSERT_GT(rows, 20) << "the tile is not in the picture";
            if (c.blends) EXPECT_GT(blended, rows / 3) << blended << " of " << rows << " outline pixels are blends";
            else EXPECT_LT(blended, rows / 6) << blended << " of " << rows << " outline pixels are blends without anti-aliasing";
        }
    }
    static bool SamePixel(const PixelImage& a, const PixelImage& b, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
        return a.pixels[i] == b.pixels[i] && a.pixels[i + 1] == b.pixels[i + 1] && a.pixels[i + 2] == b.pixels[i + 2];
    }
};
}  // namespace

TEST_F(AntiAliasingTest, ATilesOutlineBlendsIntoTheBackground) {
    BuildTile();
    ExpectOutlineBlendsWhenSmoothed("");
}

TEST_F(AntiAliasingTest, ATilesOutlineInASecondCamerasPictureBlendsToo) {
    BuildTile(true);
    ExpectOutlineBlendsWhenSmoothed("inset-");
}

TEST_F(AntiAliasingTest, SmoothingLeavesFlatAreasAndTheInterfaceAlone) {
    BuildTile();
    UiDrawItem panel;
    panel.rect = {20, 20, 260, 70};
    panel.color = {0.1f, 0.15f, 0.3f, 0.9f};
    panel.cornerRadius = 12;
    UiDrawItem text;
    text.kind = UiDrawItem::Kind::Text;
    text.rect = {30, 30, 240, 50};
    text.text = "Score 120";
    text.fontSize = 36;
    text.align = UiDrawItem::Align::Left;
    text.color = {1, 1, 1, 1};
    Renderer::uiDrawList().items = {panel, text};
    const PixelImage plain = RenderWith(AntiAliasing::Off), smoothed = RenderWith(AntiAliasing::PostProcess);
    ASSERT_TRUE(window.renderer().edgeSmoothed());
    Keep(smoothed, "antialiasing-interface");
    int changed = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            const int yUp = plain.height - 1 - y;
            const bool onPanel = x >= 20 && x < 280 && yUp >= 20 && yUp < 90;
            const bool flat = glm::length(Pixel(plain, float(x), float(yUp)) - kBackground) < 0.02f &&
                              glm::length(Pixel(plain, float(x + 3), float(yUp)) - kBackground) < 0.02f &&
                              glm::length(Pixel(plain, float(x - 3), float(yUp)) - kBackground) < 0.02f &&
                              glm::length(Pixel(plain, float(x), float(yUp + 3)) - kBackground) < 0.02f &&
                              glm::length(Pixel(plain, float(x), float(yUp - 3)) - kBackground) < 0.02f;
            const bool same = SamePixel(plain, smoothed, x, y);
            if (onPanel) {
                ASSERT_TRUE(same) << "the interface was filtered at " << x << ", " << yUp;
            } else if (flat) {
                ASSERT_TRUE(same) << "the flat background was filtered at " << x << ", " << yUp;
            }
            changed += !same;
        }
    EXPECT_GT(changed, 100) << "the smoothing pass changed nothing";
}

TEST(AntiAliasingMode, SoftwareRasterisersSmoothAfterTheSceneGraphicsCardsMultisample) {
    const struct {
        const char* renderer;
        AntiAliasing expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", AntiAliasing::PostProcess},
        {"softpipe", AntiAliasing::PostProcess},
        {"Software Rasterizer", AntiAliasing::PostProcess},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", AntiAliasing::Multisample},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", AntiAliasing::Multisample},
        {"", AntiAliasing::Multisample},
    };
    for (const auto& c : cases) EXPECT_EQ(AntiAliasingMode::Resolve(AntiAliasing::Auto, c.renderer), c.expected) << c.renderer;
    // A mode asked for is kept whatever the driver.
    EXPECT_EQ(AntiAliasingMode::Resolve(AntiAliasing::Multisample, "llvmpipe"), AntiAliasing::Multisample);
    EXPECT_EQ(AntiAliasingMode::Resolve(AntiAliasing::Off, "AMD Radeon"), AntiAliasing::Off);
}

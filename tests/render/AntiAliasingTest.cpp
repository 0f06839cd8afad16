// Edges are anti-aliased: the frame is multisampled, and along a tile's outline the pixels
// blend the tile into the background instead of stepping from one to the other.
#include <cmath>

#include "render/RenderFixture.h"

#include "look/TileVisual.h"
#include "platform/core/Transform.h"

using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {
class AntiAliasingTest : public RenderFixture {};
}  // namespace

TEST_F(AntiAliasingTest, ATilesOutlineBlendsIntoTheBackground) {
    Camera* cam = MakeCamera({0.0f, 2.2f, -1.9f}, {48, 0, 0});
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.55f, 0.45f, 0.75f, 1};
    auto* tile = hexmoor::look::TileVisual::Create({"Forest", "Forest", "Forest", "Forest", "Forest", "Forest"});
    tile->transform()->SetEulerAngles({0.0f, 7.0f, 0.0f});  // slanted edges on every row
    PixelImage img = Render();
    Keep(img, "antialiasing");
    ASSERT_GE(window.renderer().multisamples(), 2) << "the frame was not multisampled";

    const Vector3 bg(0.55f, 0.45f, 0.75f);
    int rows = 0, blended = 0;
    for (int y = img.height / 3; y < img.height * 2 / 3; ++y) {
        // From the left edge of the screen to the first pixel off the background.
        for (int x = 1; x + 4 < img.width; ++x) {
            const float off = glm::length(Pixel(img, float(x), float(y)) - bg);
            if (off < 0.03f) continue;
            const float inside = glm::length(Pixel(img, float(x + 4), float(y)) - bg);
            ++rows;
            if (off < 0.75f * inside) ++blended;
            break;
        }
    }
    ASSERT_GT(rows, 20) << "the tile is not in the picture";
    EXPECT_GT(blended, rows / 3) << blended << " of " << rows << " outline pixels are blends";
}

#include "render/RenderFixture.h"

#include "look/TileVisual.h"
#include "platform/core/SceneManager.h"

using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {
class SceneWakeDrawTest : public RenderFixture {};
}  // namespace

// A frame at whose end a scene woke is not drawn (its objects start at the next frame), the next one
// is, and a scene waking at every frame still leaves every other frame drawn.
TEST_F(SceneWakeDrawTest, TheFrameThatWakesASceneIsNotDrawn) {
    auto& scenes = SceneManager::Get();
    scenes.Register("Bare", 970, [](Scene&) {});
    scenes.Register("Tile", 971, [this](Scene&) {
        MakeCamera({0, 5, -4}, {50, 0, 0});
        hexmoor::look::TileVisual::Create({"Field", "Field", "Field", "Field", "Field", "Field"});
    });
    scenes.LoadSceneImmediate("Bare");
    window.StepAndDraw(1.0f / 60.0f);
    EXPECT_EQ(window.renderer().stats().drawCalls, 0);

    scenes.LoadScene("Tile");
    window.StepAndDraw(1.0f / 60.0f);
    EXPECT_EQ(window.renderer().stats().drawCalls, 0) << "the frame that woke the tile's scene was drawn";
    window.StepAndDraw(1.0f / 60.0f);
    EXPECT_GT(window.renderer().stats().drawCalls, 0);

    scenes.LoadScene("Bare");
    window.StepAndDraw(1.0f / 60.0f);
    EXPECT_GT(window.renderer().stats().drawCalls, 0) << "the frame that woke the bare scene was drawn";
    scenes.LoadScene("Bare");
    window.StepAndDraw(1.0f / 60.0f);
    EXPECT_EQ(window.renderer().stats().drawCalls, 0) << "two frames in a row were left undrawn";
}

/*
 * Checks a window's whole frame from both ends: a canvas built from objects must show up in the
 * pixels read back, and an SDL event put in the queue must reach the mouse device. It then
 * compares text measures and switches the canvas off to see the draw list empty.
 */
#include <SDL.h>

#include "render/RenderFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"

using namespace hexmoor::platform;
using hexmoor::testing::RenderFixture;

namespace {
class InterfaceWindowTest : public RenderFixture {};
}  // namespace

TEST_F(InterfaceWindowTest, CanvasesAreDrawnAndWindowInputReachesTheDevices) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("panel");
    panel->transform()->SetParent(root->transform(), false);
    panel->AddComponent<RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
    // With no size added, the panel spans just its anchors, the left half: at a width of 640 that
    // is x 0 to 320, so the samples below fall at 160 (inside) and 480 (outside).
    panel->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    panel->AddComponent<Image>()->color = {1, 0, 0, 1};

    window.Frame();
    window.Frame();
    PixelImage img = window.renderer().ReadPixels();
    Keep(img, "interface-panel");
    const Vector3 left = Pixel(img, Screen::width * 0.25f, Screen::height * 0.5f);
    EXPECT_GT(left.x, 0.9f);
    EXPECT_LT(left.y, 0.1f);
    EXPECT_LT(Pixel(img, Screen::width * 0.75f, Screen::height * 0.5f).x, 0.9f) << "the right half is not the panel";

    // The window's own events reach the engine's mouse without any sink being set.
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 50;
    // SDL copies the event into its queue, where it waits until the next frame handles it.
    SDL_PushEvent(&m);
    window.Frame();
    // Motion comes in window units, 640 across as the fixture opens it, and is scaled to screen
    // pixels: a Screen::width of 1280 would give 200.
    EXPECT_EQ(InputSystem::Get().mouse().position.ReadValue().x, 100.0f * Screen::width / 640.0f);

    // Labels measure with the font the renderer draws.
    EXPECT_NE(TextMeasure::Measure("Hexmoor", 20), TextMeasure::Approximate("Hexmoor", 20));
    root->SetActive(false);
    // The list is shared and static, so it takes another frame after the switch-off to bring it up
    // to date.
    window.Frame();
    EXPECT_TRUE(Renderer::uiDrawList().items.empty()) << "no canvas left: the list is emptied";
}

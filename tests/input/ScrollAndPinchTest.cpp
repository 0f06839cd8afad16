/*
 * Plays touches against the camera scroller in a headless engine: finger events go into the shared
 * InputSystem, a driver frame lets the component act on them, and the camera's transform shows the
 * result. The fixture gives a test its tilted camera above the ground plane y = 0 and an object
 * carrying the scroller. A finger event has to be followed by a frame before its effect is
 * checked.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/GameMode.h"
#include "input/ScrollAndPinch.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using input::ScrollAndPinch;

namespace {

class ScrollAndPinchTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        mode = Engine::Get().CreateAsset<board::GameMode>("GameMode");
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 10, -6});
        go->transform()->SetEulerAngles({60, 0, 0});
        camera = go->AddComponent<Camera>();
        pinch = GameObject::Create("Ground")->AddComponent<ScrollAndPinch>();
        driver.Frame();
    }
    // Solves origin.y + t * direction.y = 0: a unit ray from height 10 pointing 60 degrees down
    // has t = 10 / 0.866, about 11.5. The ray must not run parallel to the ground, or the division
    // is by zero.
    Vector3 GroundUnder(Vector2 screen) {
        Ray ray = camera->ScreenPointToRay(Vector3(screen, 0));
        float t = -ray.origin.y / ray.direction.y;
        return ray.GetPoint(t);
    }
    board::GameMode* mode = nullptr;
    Camera* camera = nullptr;
    ScrollAndPinch* pinch = nullptr;
    HeadlessDriver driver;
};

TEST_F(ScrollAndPinchTest, GroundPointStaysUnderTheFinger) {
    auto& input = InputSystem::Get();
    input.FingerDown(1, {640, 360});
    driver.Frame();
    const Vector3 grabbed = GroundUnder({640, 360});
    for (int i = 1; i <= 10; ++i) {
        input.FingerMove(1, {640.0f + 20 * i, 360.0f - 10 * i});
        driver.Frame();
    }
    // Step ten put the finger at 640 + 200 = 840 and 360 - 100 = 260, so this is the pixel it
    // rests on.
    EXPECT_NEAR(glm::length(GroundUnder({840, 260}) - grabbed), 0.0f, 1e-3);
    input.FingerUp(1, {840, 260});
    driver.Frame();
}

TEST_F(ScrollAndPinchTest, SpreadingFingersMovesTowardsTheGroundAndRespectsHeightBand) {
    auto& input = InputSystem::Get();
    input.FingerDown(1, {600, 360});
    input.FingerDown(2, {680, 360});
    driver.Frame();
    const float startY = camera->transform()->position().y;
    input.FingerMove(2, {684, 360});  // a 5% spread
    driver.Frame();
    const float closer = camera->transform()->position().y;
    EXPECT_LT(closer, startY);
    EXPECT_GT(closer, startY - 1.0f);
    // Doubling the spread would go below the band (1 under the start height): undone that frame.
    input.FingerMove(2, {768, 360});
    driver.Frame();
    // The gap went from 84 to 168 pixels. The height equals the last accepted one, not the edge of
    // the band, so the step is dropped whole and not clamped.
    EXPECT_FLOAT_EQ(camera->transform()->position().y, closer);
    input.FingerUp(1, {600, 360});
    input.FingerUp(2, {768, 360});
    driver.Frame();
}

TEST_F(ScrollAndPinchTest, NoMovementWhileDraggingATile) {
    mode->setCurrentMode(board::GameMode::Mode::DrugAndDropStart);
    const Vector3 start = camera->transform()->position();
    auto& input = InputSystem::Get();
    input.FingerDown(1, {640, 360});
    driver.Frame();
    input.FingerMove(1, {700, 300});
    driver.Frame();
    EXPECT_EQ(camera->transform()->position(), start);
}

TEST_F(ScrollAndPinchTest, QuickModeFlipEndsEnabled) {
    mode->setCurrentMode(board::GameMode::Mode::EditCell);
    driver.Seconds(0.1);
    mode->setCurrentMode(board::GameMode::Mode::CameraControl);
    driver.Seconds(0.2);
    // The two checks come 0.2 s and 0.3 s after the second change, so its delay has to end between
    // them.
    EXPECT_FALSE(pinch->enabled());  // the first change applied its own mode
    driver.Seconds(0.1);
    EXPECT_TRUE(pinch->enabled());
}

}  // namespace

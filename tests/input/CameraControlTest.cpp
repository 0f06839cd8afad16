/*
 * Drives the touch camera control with a simulated finger and with direct zoom calls, then checks
 * the camera's position, pan speed and field of view. The fixture switches the touch screen flag
 * on and creates the input manager before the camera that carries the control. Finger events need
 * frames to show their effect, while the zoom calls act at once.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/GameMode.h"
#include "input/CameraControl.h"
#include "input/InputManager.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimePlatform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using input::CameraControl;

namespace {

class CameraControlTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        RuntimePlatform::hasTouchScreen = true;
        mode = Engine::Get().CreateAsset<board::GameMode>("GameMode");
        GameObject::Create("InputManager")->AddComponent<input::InputManager>();
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 10, -8});
        go->transform()->SetEulerAngles({50, 0, 0});
        camera = go->AddComponent<Camera>();
        control = go->AddComponent<CameraControl>();
        control->enableMovementLimits = false;
        control->minPanSpeed = 2.0f;
        control->maxPanSpeed = 8.0f;
        control->secToMaxSpeed = 1.0f;
        driver.Frame();
    }
    void TearDown() override {
        // The flag is static and would outlive this test, so it is put back before the base class
        // cleans up.
        RuntimePlatform::hasTouchScreen = false;
        FreshEngineTest::TearDown();
    }
    board::GameMode* mode = nullptr;
    Camera* camera = nullptr;
    CameraControl* control = nullptr;
    HeadlessDriver driver;
};

TEST_F(CameraControlTest, DragRightAndHoldPansTowardsPlusXAndStopsOnLift) {
    auto& in = InputSystem::Get();
    in.FingerDown(1, {400, 300});
    driver.Frame();
    // The finger moves 100 pixels right of where it landed and then rests. The pan goes on because
    // it follows the offset from the landing point, not fresh movement.
    in.FingerMove(1, {500, 300});
    driver.Frames(3);
    const Vector3 a = control->transform()->position();
    // Longer than the one-second ramp, so the speed has reached its maximum of 8.
    driver.Seconds(1.2);
    const Vector3 b = control->transform()->position();
    EXPECT_GT(b.x, a.x);
    EXPECT_NEAR(b.z, a.z, 1e-4);
    EXPECT_FLOAT_EQ(control->panSpeed, 8.0f);
    in.FingerUp(1, {500, 300});
    // Two frames let the lift take effect before the resting position is noted; from there ten
    // more frames must change nothing.
    driver.Frames(2);
    const Vector3 c = control->transform()->position();
    driver.Frames(10);
    EXPECT_EQ(control->transform()->position(), c);
    EXPECT_FLOAT_EQ(control->panSpeed, 2.0f);
}

TEST_F(CameraControlTest, ExactDiagonalDoesNotMoveButRamps) {
    auto& in = InputSystem::Get();
    in.FingerDown(1, {400, 300});
    driver.Frame();
    // 50 pixels on both axes: neither direction outweighs the other, so the camera stays while the
    // held finger still feeds the ramp.
    in.FingerMove(1, {450, 350});
    driver.Frames(2);
    const Vector3 a = control->transform()->position();
    driver.Frames(20);
    EXPECT_EQ(control->transform()->position(), a);
    EXPECT_GT(control->panIncrease, 0.0f);
}

TEST_F(CameraControlTest, ZoomStepsStayWithinLimitsAndOnlyInCameraMode) {
    for (int i = 0; i < 40; ++i) control->OnZoomIn();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 15.0f);
    for (int i = 0; i < 40; ++i) control->OnZoomOut();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 65.0f);
    mode->setCurrentMode(board::GameMode::Mode::EditCell);
    // No frame runs between the mode change and this call, so the zoom step must heed the new mode
    // straight away.
    control->OnZoomIn();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 65.0f);
}

}  // namespace

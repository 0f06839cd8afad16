/*
 * Feeds keys, wheel steps and mouse drags to the desktop camera control and checks the position,
 * rotation and field of view that come out. The fixture builds a tagged main camera with the
 * control on it and fixed pan speeds. Input takes effect when frames run, so each input test sends
 * its events first, steps the driver and then reads the result.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/GameMode.h"
#include "input/CameraControlPC.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using input::CameraControlPC;

namespace {

class CameraControlPCTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // Nothing below hands this asset to the control, yet the control is expected to follow its
        // mode.
        mode = Engine::Get().CreateAsset<board::GameMode>("GameMode");
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 10, -8});
        go->transform()->SetEulerAngles({50, 0, 0});
        camera = go->AddComponent<Camera>();
        control = go->AddComponent<CameraControlPC>();
        // Limits are off so that a long pan is not cut short. The speed ramps from 2 to 8 units a
        // second over one second of holding a key.
        control->enableMovementLimits = false;
        control->minPanSpeed = 2.0f;
        control->maxPanSpeed = 8.0f;
        control->secToMaxSpeed = 1.0f;
        driver.Frame();
    }
    board::GameMode* mode = nullptr;
    Camera* camera = nullptr;
    CameraControlPC* control = nullptr;
    HeadlessDriver driver;
};

TEST_F(CameraControlPCTest, HeldKeyPansAndRampsUp) {
    const Vector3 start = control->transform()->position();
    InputSystem::Get().KeyDown("d");
    driver.Frames(6);  // the first frame applies the key; five more of movement at the ramp's start
    const float early = control->transform()->position().x - start.x;
    EXPECT_GT(early, 0.0f);
    // Six frames at the top speed would cover 6 x 8 / 60 = 0.8 units, so less than that shows the
    // pan did not start at full speed.
    EXPECT_LT(early, 6 * 8.0f / 60.0f);
    // 1.5 s is past the one-second ramp, so the speed must sit exactly at its maximum and not
    // beyond.
    driver.Seconds(1.5);
    EXPECT_FLOAT_EQ(control->panSpeed, 8.0f);
    EXPECT_NEAR(control->transform()->position().z, start.z, 1e-4);
    InputSystem::Get().KeyUp("d");
    driver.Frames(2);
    EXPECT_FLOAT_EQ(control->panSpeed, 2.0f);
    EXPECT_FLOAT_EQ(control->panIncrease, 0.0f);
}

TEST_F(CameraControlPCTest, OpposedKeysCancelButRampRuns) {
    const Vector3 start = control->transform()->position();
    InputSystem::Get().KeyDown("w");
    InputSystem::Get().KeyDown("s");
    driver.Frames(30);
    // The two directions add up to no movement, but the ramp counts held keys and not distance, so
    // it still grows.
    EXPECT_NEAR(glm::length(control->transform()->position() - start), 0.0f, 1e-4);
    EXPECT_GT(control->panIncrease, 0.0f);
}

TEST_F(CameraControlPCTest, WheelZoomStaysWithinLimits) {
    // Forty steps are enough to reach the limit, and any left over must not push the view past 15
    // degrees, or past 65 on the way back.
    for (int i = 0; i < 40; ++i) {
        InputSystem::Get().MouseWheel({0, 1});
        driver.Frame();
    }
    EXPECT_FLOAT_EQ(camera->fieldOfView, 15.0f);
    for (int i = 0; i < 40; ++i) {
        InputSystem::Get().MouseWheel({0, -1});
        driver.Frame();
    }
    EXPECT_FLOAT_EQ(camera->fieldOfView, 65.0f);
}

TEST_F(CameraControlPCTest, LeftDragTurnsWithoutRoll) {
    // This time passes before the drag because the return checked at the end belongs to a release
    // after two seconds of play.
    driver.Seconds(2.0);
    InputSystem::Get().MouseMove({600, 300});
    driver.Frame();
    InputSystem::Get().MouseButtonDown(MouseButton::Left, {600, 300});
    for (int i = 1; i <= 20; ++i) {
        // Twenty steps of 15 and 7 pixels lead from 600, 300 to 900, 440, the point where the
        // button is let go.
        InputSystem::Get().MouseMove({600.0f + 15 * i, 300.0f + 7 * i});
        driver.Frame();
    }
    Vector3 e = control->transform()->eulerAngles();
    // Euler angles wrap, so a roll of 359.99 has to count as 0.01 away from level.
    EXPECT_NEAR(std::min(e.z, 360.0f - e.z), 0.0f, 1e-2);
    EXPECT_GT(QuaternionAngle(control->transform()->rotation(), control->initialRot), 1.0f);
    // Released after two seconds of play: back to the starting rotation at once.
    InputSystem::Get().MouseButtonUp(MouseButton::Left, {900, 440});
    driver.Frame();
    EXPECT_LT(QuaternionAngle(control->transform()->rotation(), control->initialRot), 0.01f);
}

TEST_F(CameraControlPCTest, FollowsTheModeAQuarterSecondLater) {
    mode->setCurrentMode(board::GameMode::Mode::EditCell);
    // 0.2 s is still inside the delay; the further 0.1 s makes 0.3 and passes it.
    driver.Seconds(0.2);
    EXPECT_TRUE(control->enabled());
    driver.Seconds(0.1);
    EXPECT_FALSE(control->enabled());
    // Two changes with no frame between them: once the delay is over, the last mode decides.
    mode->setCurrentMode(board::GameMode::Mode::DrugAndDropStart);
    mode->setCurrentMode(board::GameMode::Mode::CameraControl);
    driver.Seconds(0.3);
    EXPECT_TRUE(control->enabled());
}

}  // namespace

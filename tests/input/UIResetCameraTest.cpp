/*
 * Presses the reset button of a displaced camera and checks that position, rotation and field of
 * view come back over time, with the button out of use until they have. The button is built first
 * and the camera moved afterwards, because the pose to return to is the one it had when the button
 * was made.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "input/UIResetCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using namespace hexmoor;
using namespace hexmoor::platform;

class UIResetCamera : public hexmoor::test::FreshEngineTest {};

TEST_F(UIResetCamera, BringsTheCameraBackAndIsInertMeanwhile) {
    auto* camObject = GameObject::Create("Main Camera");
    camObject->transform()->SetPosition({0, 8, -6});
    camObject->transform()->SetEulerAngles({55, 0, 0});
    auto* camera = camObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;

    // The callback hands over the camera while the object is being built, so the instance never
    // reaches the test without one.
    Template buttonTemplate("reset", [camera](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Button>();
        root.AddComponent<input::UIResetCamera>()->cam = camera;
    });
    auto* reset = buttonTemplate.Instantiate()->GetComponent<input::UIResetCamera>();
    ASSERT_TRUE(reset->buttonReset);

    camObject->transform()->SetPosition({5, 12, 3});
    camObject->transform()->SetEulerAngles({30, 40, 0});
    camera->fieldOfView = 20.0f;
    reset->buttonReset->Press();
    EXPECT_FALSE(reset->buttonReset->interactable);
    reset->buttonReset->Press();  // a second press while resetting does nothing

    HeadlessDriver driver;
    driver.Seconds(0.5);
    EXPECT_FALSE(reset->buttonReset->interactable);
    // Now 1.1 s have run in total: the reset takes more than 0.5 s and must be over here.
    driver.Seconds(0.6);
    EXPECT_TRUE(reset->buttonReset->interactable);
    EXPECT_NEAR(glm::length(camObject->transform()->position() - Vector3(0, 8, -6)), 0.0f, 1e-3);
    // Compared by angle because a quaternion and its negative describe the same rotation.
    EXPECT_LT(QuaternionAngle(camObject->transform()->rotation(), QuaternionFromEuler(55, 0, 0)), 0.1f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 1e-3);
}

/*
 * Checks over one simulated second that a label takes on the camera's viewing direction and that a
 * spinner turns about its vertical axis.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "input/CameraRotator.h"
#include "input/LookAtCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"

using namespace hexmoor;
using namespace hexmoor::platform;

class CameraDecorations : public hexmoor::test::FreshEngineTest {};

TEST_F(CameraDecorations, LabelFacesTheCameraDirectionAndRotatorSpins) {
    auto* cam = GameObject::Create("cam");
    cam->transform()->SetEulerAngles({45, 30, 0});
    auto* label = GameObject::Create("label")->AddComponent<input::LookAtCamera>();
    label->transform()->SetPosition({3, 0, 2});
    label->sceneCamera = cam;
    auto* spinner = GameObject::Create("spinner")->AddComponent<input::CameraRotator>();
    // 90 degrees a second over 60 frames of 1/60 s give the 90 degrees expected at the end.
    spinner->speed = 90;
    HeadlessDriver driver;
    driver.Frames(60);
    // The dot product of two unit vectors is 1 only when they point the same way, wherever the
    // label stands.
    EXPECT_NEAR(glm::dot(label->transform()->forward(), cam->transform()->forward()), 1.0f, 1e-4);
    EXPECT_NEAR(spinner->transform()->eulerAngles().y, 90.0f, 0.5f);
}

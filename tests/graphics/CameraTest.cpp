/*
 * Checks how Camera maps between world, viewport and screen, how it picks the main camera and
 * orders the others, and that its kept matrices follow movement. The fixture sets a 1280 by 720
 * screen, on which the expected pixels rest. Cameras are placed through Make, and results are
 * compared within a small tolerance because the conversions go through floating point matrices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

using namespace hexmoor::platform;

namespace {
class CameraTest : public hexmoor::test::FreshEngineTest {
protected:
    // The base set-up runs first, so that the screen size set here is the one the test sees. The
    // screen's centre is then (640, 360) and its aspect 16:9.
    void SetUp() override {
        FreshEngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
    }
    Camera* Make(const Vector3& pos, const Vector3& euler, const char* name = "Camera") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// The board's frame: tilted 45 degrees the camera looks down towards +z, +x is right, +z is up the screen.
TEST_F(CameraTest, TiltedCameraSeesTheBoardInTheGameFrame) {
    // Ten up and ten back at 45 degrees puts the origin right on the view axis, so it lands on the
    // screen's centre.
    Camera* cam = Make({0, 10, -10}, {45, 0, 0});
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    // Screen z is the distance along the view axis, here the square root of 10² + 10², about
    // 14.14.
    EXPECT_NEAR(centre.z, std::sqrt(200.0f), 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 640.0f);
    EXPECT_LT(cam->WorldToScreenPoint({-1, 0, 0}).x, 640.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 0, 1}).y, 360.0f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -1}).y, 360.0f);
    // Farther points look smaller: one unit of x spans fewer pixels at +z than at -z.
    float nearSpan = cam->WorldToScreenPoint({1, 0, -2}).x - cam->WorldToScreenPoint({0, 0, -2}).x;
    float farSpan = cam->WorldToScreenPoint({1, 0, 2}).x - cam->WorldToScreenPoint({0, 0, 2}).x;
    EXPECT_GT(nearSpan, farSpan);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    // The cases cover a tilted, a turned and a rolled camera, one on part of the screen, and an
    // orthographic one looking straight down.
    struct Case {
        Vector3 pos, euler;
        bool ortho;
        Vector4 rect;
    };
    const Case cases[] = {
        {{0, 10, -10}, {45, 0, 0}, false, {0, 0, 1, 1}},
        {{3, 7, 2}, {60, 130, 0}, false, {0, 0, 1, 1}},
        {{-2, 5, -4}, {30, -40, 10}, false, {0.25f, 0.1f, 0.5f, 0.6f}},
        {{0, 20, 0}, {90, 0, 0}, true, {0, 0, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {2.5f, 0, 4}, {-3, 1, 6}, {1, -0.5f, 2}};
    for (const Case& c : cases) {
        Camera* cam = Make(c.pos, c.euler);
        cam->orthographic = c.ortho;
        cam->rect = c.rect;
        for (const Vector3& p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            // The z that WorldToScreenPoint returned is the depth that makes the way back unique.
            ExpectNear(cam->ScreenToWorldPoint(s), p);
            // The ray through the screen point passes through the world point.
            Ray ray = cam->ScreenPointToRay(s);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
            // The direction has length 1, so the dot product is the distance along the ray to the
            // spot nearest p. If the ray passes through p, that spot is p itself.
            float along = glm::dot(p - ray.origin, ray.direction);
            ExpectNear(ray.origin + ray.direction * along, p, 2e-3f);
        }
        // Removed at once, so that cameras of earlier cases do not pile up in the engine.
        Engine::Get().DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenPointWithDistanceAndFieldOfView) {
    Camera* cam = Make({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90.0f;  // at distance d the view is 2d high
    // At distance 5 the view is 10 high, so the middle of the top edge is 5 above the axis.
    ExpectNear(cam->ScreenToWorldPoint({640, 720, 5}), {0, 5, 5});
    // The bottom right corner at distance 2: half the height is 2, and half the width is 2 * 1280
    // / 720, about 3.56.
    ExpectNear(cam->ScreenToWorldPoint({1280, 0, 2}), {2 * 1280.0f / 720.0f, -2, 2});
    cam->orthographic = true;
    // This is half the view's height, so the top edge is at y = 3 whatever the distance.
    cam->orthographicSize = 3.0f;
    ExpectNear(cam->ScreenToWorldPoint({640, 720, 5}), {0, 3, 5});
    // Projection matrix agrees with the point conversion.
    cam->orthographic = false;
    Vector3 p{1.5f, -0.7f, 6.0f};
    Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(p, 1.0f);
    Vector3 vp = cam->WorldToViewportPoint(p);
    // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into the
    // viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-4f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen) {
    Camera* cam = Make({0, 0, -5}, {0, 0, 0});
    // The rect is x, y, width and height as fractions of the screen: 0.5 * 1280 = 640 and 0.25 *
    // 720 = 180. Its centre is therefore at (640 + 320, 90).
    cam->rect = {0.5f, 0.0f, 0.5f, 0.25f};
    EXPECT_EQ(cam->pixelRect(), Vector4(640, 0, 640, 180));
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 960.0f, 1e-2f);
    EXPECT_NEAR(s.y, 90.0f, 1e-2f);
    EXPECT_NEAR(cam->aspect(), 640.0f / 180.0f, 1e-5f);
    // A rect hanging off the screen is clipped to it.
    cam->rect = {0.75f, 0.5f, 0.5f, 1.0f};
    // Unclipped, the rect would run from 960 to 1600 and from 360 to 1080; cutting at 1280 and 720
    // leaves 320 by 360.
    EXPECT_EQ(cam->pixelRect(), Vector4(960, 360, 320, 360));
}

TEST_F(CameraTest, MainPrefersTaggedEnabledCameraAndOrdersByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = Make({0, 0, 0}, {0, 0, 0}, "UiCamera");
    ui->depth = 5;
    Camera* board = Make({0, 0, 0}, {0, 0, 0}, "BoardCamera");
    board->depth = -1;
    EXPECT_EQ(Camera::main(), ui);  // no tag: the first one
    board->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), board);
    // A disabled camera is passed over even with the tag, so the choice falls back to the untagged
    // one.
    board->SetEnabled(false);
    EXPECT_EQ(Camera::main(), ui);
    board->SetEnabled(true);
    Camera* hidden = Make({0, 0, 0}, {0, 0, 0}, "Hidden");
    hidden->gameObject()->SetActive(false);
    // Lower depth comes first, although ui was made before board, and the camera on the inactive
    // object is left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{board, ui}));
    EXPECT_TRUE(board->DrawsLayer(3));
    // The mask has one bit per layer; with bit 5 alone set, layer 3 is no longer drawn.
    board->cullingMask = 1u << 5;
    EXPECT_FALSE(board->DrawsLayer(3));
    EXPECT_TRUE(board->DrawsLayer(5));
}

// The camera keeps its inverted placement between conversions: every move, its own or a parent's,
// must reach the next one, even a move before the placement was read again.
TEST_F(CameraTest, ConversionsFollowEveryMoveOfTheCameraAndItsParents) {
    GameObject* rig = GameObject::Create("rig");
    Camera* cam = Make({0, 10, -10}, {45, 0, 0});
    cam->transform()->SetParent(rig->transform(), true);
    const Vector3 point{1, 0, 2};
    // Inverts the current placement afresh on each call, so it cannot be out of date in the way a
    // kept inverse could.
    auto expected = [&] {
        const Matrix4 inverse = glm::inverse(cam->cameraToWorldMatrix());
        return Vector3(inverse * Vector4(point, 1.0f));
    };
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"the camera moved", [&] { cam->transform()->SetPosition({2, 10, -10}); }},
        {"the rig turned", [&] { rig->transform()->SetEulerAngles({0, 30, 0}); }},
        {"the rig moved twice unread", [&] {
             // Nothing reads the camera between these two moves, so the second one comes while the
             // kept inverse is already out of date.
             rig->transform()->SetPosition({1, 0, 0});
             rig->transform()->SetPosition({3, 0, 1});
         }},
        {"the camera left the rig", [&] { cam->transform()->SetParent(nullptr, false); }},
    };
    for (const auto& [what, move] : moves) {
        // This conversion makes the camera compute its inverse before the move; without it a stale
        // one could go unnoticed.
        SCOPED_TRACE(what);
        (void)cam->WorldToScreenPoint(point);
        move();
        const Vector3 seen = Vector3(cam->worldToCameraMatrix() * Vector4(point, 1.0f));
        ExpectNear(seen, expected(), 1e-4f);
    }
}

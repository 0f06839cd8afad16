/*
 * Plays finger touches into the input system and checks the gestures read from them: pinch steps,
 * swipe directions and the trail that follows a finger. Touches pass through the input manager to
 * the detection components, which each test adds for itself. Zoom steps are counted through the
 * manager's events, while swipes are read back from the log. Frames must run between touch events,
 * since the detectors see a change only as time moves on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "input/InputManager.h"
#include "input/SwipeDetection.h"
#include "input/ZoomDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

using namespace hexmoor;
using platform::Vector2;

namespace {

class GestureTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        manager = platform::GameObject::Create("InputManager")->AddComponent<input::InputManager>();
        auto* cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<platform::Camera>();
    }
    platform::InputSystem& devices() { return platform::InputSystem::Get(); }
    std::vector<std::string> SwipeLines() const {
        std::vector<std::string> out;
        // A swipe leaves no other trace here than its log message, so messages starting with
        // "Swipe " are picked out and the rest of the log is passed over.
        for (const auto& e : platform::Log::Entries())
            if (e.message.rfind("Swipe ", 0) == 0) out.push_back(e.message);
        return out;
    }
    // A one-finger stroke from `from` to `to` in `frames` frames.
    void Stroke(Vector2 from, Vector2 to, int frames) {
        devices().FingerDown(1, from);
        driver.Frame();
        for (int i = 1; i <= frames; ++i) {
            // Even steps along a straight line, ending exactly at the target: 300 pixels in 30
            // frames are 10 pixels a frame, and at 60 frames a second the stroke takes 0.5 s.
            devices().FingerMove(1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            driver.Frame();
        }
        devices().FingerUp(1, to);
        driver.Frame();
    }

    platform::HeadlessDriver driver;
    input::InputManager* manager = nullptr;
};

TEST_F(GestureTest, TwoStillFingersGiveOneZoomOutStepThenNone) {
    platform::GameObject::Create("Zoom")->AddComponent<input::ZoomDetection>();
    int out = 0, in = 0;
    manager->OnStartZoomOut.Subscribe([&] { ++out; });
    manager->OnStartZoomIn.Subscribe([&] { ++in; });
    devices().FingerDown(1, {400, 300});
    devices().FingerDown(2, {600, 300});
    driver.Frames(10);
    // The first distance of 200 is compared with a remembered 0 and so counts as growth, which
    // here means zooming out. After that the distance stays 200 and no step follows.
    EXPECT_EQ(out, 1);
    EXPECT_EQ(in, 0);

    // Any change gives exactly one step per frame, whatever its size.
    devices().FingerMove(2, {600.5f, 300});
    driver.Frame();
    devices().FingerMove(2, {900, 300});
    driver.Frame();
    EXPECT_EQ(out, 3);
    // The distance shrinks from 500 to 400, which is a step in.
    devices().FingerMove(1, {500, 300});
    driver.Frame();
    EXPECT_EQ(in, 1);

    // A new pinch starts again from a remembered distance of 0.
    devices().FingerUp(2, {900, 300});
    driver.Frame();
    // The fingers are now 200 apart, less than the last 400. Without the fresh start this would be
    // a step in; from 0 it is one more step out.
    devices().FingerDown(3, {700, 300});
    driver.Frames(5);
    EXPECT_EQ(out, 4);
    EXPECT_EQ(in, 1);
}

TEST_F(GestureTest, StrokesAreClassifiedByDirectionWithinTimeAndDistance) {
    platform::GameObject::Create("Swipe")->AddComponent<input::SwipeDetection>();
    struct Case {
        Vector2 from, to;
        int frames;
        const char* expected;  // nullptr: no line
    };
    // The diagonal has a dot of 0.707 with both axes and fails, while 0.949 passes, so the
    // direction threshold lies between the two. The same 300 pixels pass in 0.5 s and fail in 1.5
    // s.
    const Case cases[] = {
        {{100, 300}, {400, 300}, 30, "Swipe Right"},  // 300 px in 0.5 s
        {{400, 300}, {100, 300}, 30, "Swipe Left"},
        {{300, 100}, {300, 400}, 20, "Swipe Up"},  // screen y grows upwards
        {{300, 400}, {300, 100}, 20, "Swipe Down"},
        {{100, 300}, {400, 300}, 90, nullptr},  // 1.5 s is too slow
        {{100, 100}, {400, 400}, 30, nullptr},  // 45 degrees passes no axis
        {{100, 100}, {400, 200}, 30, "Swipe Right"},  // 18.4 degrees off the axis: dot 0.949 passes
        {{300, 300}, {300, 300}, 5, nullptr},   // no movement
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a line from the stroke before cannot pass for this one's.
        platform::Log::Clear();
        Stroke(c.from, c.to, c.frames);
        const auto lines = SwipeLines();
        if (c.expected) EXPECT_EQ(lines, std::vector<std::string>{c.expected}) << c.to.x << "," << c.to.y;
        else EXPECT_TRUE(lines.empty()) << c.to.x << "," << c.to.y << " frames " << c.frames;
    }
}

TEST_F(GestureTest, TheTrailIsHiddenAtEachStrokeStartAndShownOnceTheFingerMoved) {
    auto* trail = platform::GameObject::Create("Trail");
    auto* swipe = platform::GameObject::Create("Swipe")->AddComponent<input::SwipeDetection>();
    swipe->trail = trail;

    devices().FingerDown(1, {640, 360});
    driver.Frame();
    EXPECT_FALSE(trail->activeSelf());
    driver.Frames(3);
    EXPECT_FALSE(trail->activeSelf()) << "a finger at rest shows no trail";

    devices().FingerMove(1, {1000, 360});
    driver.Frames(2);
    EXPECT_TRUE(trail->activeSelf());
    // The trail takes its x from the manager's world position of the touch, while its z stays at
    // 0.
    const Vector2 world = manager->PrimoryTouchWorldPosition();
    EXPECT_FLOAT_EQ(trail->transform()->position().x, world.x);
    EXPECT_FLOAT_EQ(trail->transform()->position().z, 0.0f);

    devices().FingerUp(1, {1000, 360});
    driver.Frame();
    // The trail was visible at this point, so finding it hidden again shows that a new stroke
    // hides it, and not just that it began hidden.
    devices().FingerDown(1, {200, 200});
    driver.Frame();
    EXPECT_FALSE(trail->activeSelf());
}

TEST_F(GestureTest, ADisabledSwipeReaderHearsNothing) {
    auto* swipe = platform::GameObject::Create("Swipe")->AddComponent<input::SwipeDetection>();
    swipe->SetEnabled(false);
    Stroke({100, 300}, {400, 300}, 30);
    EXPECT_TRUE(SwipeLines().empty());
    swipe->SetEnabled(true);
    Stroke({100, 300}, {400, 300}, 30);
    // Exactly one line: the stroke made while disabled left nothing behind, and enabling again
    // does not make the reader hear a stroke twice.
    EXPECT_EQ(SwipeLines().size(), 1u);
}

}  // namespace

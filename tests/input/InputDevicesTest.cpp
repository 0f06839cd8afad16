/*
 * Checks the mouse, keyboard and touchscreen directly, without any actions on top. Tests queue
 * events through input(), run a driver frame to apply them, and read the controls of the current
 * device. Several checks then run another frame, because per-frame flags, deltas, scroll and touch
 * phases must change even when no new event arrives. The last test covers the two ways of dropping
 * held input, losing focus and resetting the engine.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

using namespace hexmoor::platform;

namespace {
class InputDevices : public hexmoor::test::FreshEngineTest {
protected:
    // Fetched anew on each call, so the tests keep no reference of their own across an engine
    // reset.
    InputSystem& input() { return InputSystem::Get(); }
    HeadlessDriver driver;
};
}  // namespace

TEST_F(InputDevices, MouseEventsApplyAtTheNextFrameWithPerFrameFlags) {
    Mouse& mouse = *Mouse::current();
    input().MouseMove({100, 50});
    input().MouseButtonDown(MouseButton::Left, {110, 60});
    EXPECT_FALSE(mouse.leftButton.isPressed()) << "queued until the next frame";
    driver.Frame();
    EXPECT_TRUE(mouse.leftButton.isPressed());
    EXPECT_TRUE(mouse.leftButton.wasPressedThisFrame());
    EXPECT_EQ(mouse.position.ReadValue(), glm::vec2(110, 60));
    // The mouse starts at (0, 0). The move adds (100, 50) and the button event's own position adds
    // (10, 10), which makes (110, 60).
    EXPECT_EQ(mouse.delta.ReadValue(), glm::vec2(110, 60)) << "moves of one frame add up";
    // The press is stamped with the time of the frame that applied it, not the time it was queued.
    EXPECT_DOUBLE_EQ(mouse.leftButton.pressTime(), Time::unscaledTime);
    // "press" is a second name for the left button and not a separate control, so both must be the
    // same object.
    EXPECT_EQ(mouse.TopLevelControl("press"), &mouse.leftButton);

    input().MouseWheel({0, 1});
    input().MouseWheel({0, 2});
    driver.Frame();
    EXPECT_FALSE(mouse.leftButton.wasPressedThisFrame());
    EXPECT_TRUE(mouse.leftButton.isPressed());
    // Nothing moved in this frame, so the delta falls back to zero while the button stays held.
    EXPECT_EQ(mouse.delta.ReadValue(), glm::vec2(0, 0));
    // The wheel steps of one frame add up, 1 + 2 = 3, and the next frame starts again from zero.
    EXPECT_EQ(mouse.scroll.ReadValue(), glm::vec2(0, 3));

    input().MouseButtonUp(MouseButton::Left, {110, 60});
    driver.Frame();
    EXPECT_TRUE(mouse.leftButton.wasReleasedThisFrame());
    EXPECT_FALSE(mouse.leftButton.isPressed());
    EXPECT_EQ(mouse.scroll.ReadValue(), glm::vec2(0, 0));
    EXPECT_FALSE(mouse.rightButton.isPressed());
}

TEST_F(InputDevices, KeyboardKeysByNameWithAliasesAndAnyKey) {
    Keyboard& kb = *Keyboard::current();
    input().KeyDown("w");
    input().KeyDown("1");
    input().KeyDown("leftShift");
    driver.Frame();
    EXPECT_TRUE(kb.key("w").isPressed());
    EXPECT_TRUE(kb.key("w").wasPressedThisFrame());
    // The key pressed as "1" is read back as "digit1", which shows that both names lead to one
    // key.
    EXPECT_TRUE(kb["digit1"].isPressed());
    EXPECT_TRUE(kb["leftShift"].isPressed());
    EXPECT_TRUE(kb.anyKey.isPressed());
    EXPECT_FALSE(kb["s"].isPressed());

    input().KeyDown("w");  // key repeat changes nothing
    input().KeyUp("1");
    input().KeyUp("leftShift");
    driver.Frame();
    // A repeated key-down leaves the key held but must not raise the pressed flag again.
    EXPECT_FALSE(kb["w"].wasPressedThisFrame());
    EXPECT_TRUE(kb["1"].wasReleasedThisFrame());
    // Two of the three keys were released, but w is still down, and one held key is enough.
    EXPECT_TRUE(kb.anyKey.isPressed());
    input().KeyUp("w");
    driver.Frame();
    EXPECT_FALSE(kb.anyKey.isPressed());

    // Asking for an unknown name logs an error and still returns a control that can be read and is
    // not pressed. An unknown name in an event is dropped with a warning instead.
    EXPECT_FALSE(kb.key("noSuchKey").isPressed());
    EXPECT_TRUE(Log::Contains("unknown key name 'noSuchKey'", LogLevel::Error));
    input().KeyDown("bogus");
    driver.Frame();
    EXPECT_TRUE(Log::Contains("unknown key name 'bogus' ignored", LogLevel::Warning));
}

TEST_F(InputDevices, TouchSlotsPhasesAndPrimaryTouch) {
    Touchscreen& ts = *Touchscreen::current();
    driver.Frame();
    // The time the next frame will have, worked out beforehand. The touch must start at exactly
    // that time.
    const double t0 = Time::unscaledTime + driver.frameSeconds();
    input().FingerDown(7, {10, 20});
    driver.Frame();
    EXPECT_DOUBLE_EQ(Time::unscaledTime, t0);
    TouchState a = ts.touch(0).ReadValue();
    EXPECT_TRUE(a.isPressed);
    EXPECT_EQ(a.phase, TouchPhase::Began);
    EXPECT_EQ(a.position, glm::vec2(10, 20));
    EXPECT_EQ(a.startPosition, glm::vec2(10, 20));
    EXPECT_DOUBLE_EQ(a.startTime, t0);
    // The primary touch repeats the contact of the first finger, with the same touch id as slot 0.
    EXPECT_EQ(ts.primaryTouch.ReadValue().touchId, a.touchId);
    EXPECT_TRUE(ts.primaryTouch.press.wasPressedThisFrame());

    input().FingerDown(9, {300, 200});
    driver.Frame();
    // Finger 7 had no event in this frame, so its phase moves on from Began by itself.
    EXPECT_EQ(ts.touch(0).currentPhase(), TouchPhase::Stationary);
    TouchState b = ts.touch(1).ReadValue();
    EXPECT_TRUE(b.isPressed);
    EXPECT_NE(b.touchId, a.touchId);
    EXPECT_EQ(ts.activeTouchCount(), 2);
    EXPECT_EQ(ts.primaryTouch.ReadValue().touchId, a.touchId) << "the second finger is not primary";

    input().FingerMove(7, {15, 20});
    input().FingerMove(7, {18, 24});
    driver.Frame();
    EXPECT_EQ(ts.touch(0).currentPhase(), TouchPhase::Moved);
    // Measured from the last position: (10, 20) to (18, 24) is (8, 4), the sum of both moves.
    EXPECT_EQ(ts.touch(0).delta.ReadValue(), glm::vec2(8, 4));
    EXPECT_EQ(ts.primaryTouch.position.ReadValue(), glm::vec2(18, 24));
    EXPECT_EQ(ts.TopLevelControl("position")->ReadVector2(), glm::vec2(18, 24)) << "device position is the primary touch's";

    // The primary finger lifts: the primary touch ends and the other finger does not take over.
    input().FingerUp(7, {18, 24});
    driver.Frame();
    // Ended is visible for one frame. The next frame turns the slot to None, which makes it free
    // for another finger.
    EXPECT_EQ(ts.touch(0).currentPhase(), TouchPhase::Ended);
    EXPECT_TRUE(ts.primaryTouch.press.wasReleasedThisFrame());
    input().FingerMove(9, {310, 200});
    driver.Frame();
    EXPECT_EQ(ts.touch(0).currentPhase(), TouchPhase::None);
    EXPECT_FALSE(ts.primaryTouch.press.isPressed());
    // The primary touch keeps the point where its finger lifted, even though finger 9 has moved
    // since.
    EXPECT_EQ(ts.primaryTouch.position.ReadValue(), glm::vec2(18, 24));

    // A new finger takes the free slot 0, but is not primary while the other finger stays down.
    input().FingerDown(11, {50, 50});
    driver.Frame();
    EXPECT_TRUE(ts.touch(0).press.isPressed());
    EXPECT_FALSE(ts.primaryTouch.press.isPressed());

    // These events apply in the order queued. Finger 12 becomes primary only because 11 and 9 are
    // up before it lands, and it reuses slot 0 with a new start position.
    input().FingerUp(11, {50, 50});
    input().FingerUp(9, {310, 200});
    input().FingerDown(12, {60, 70});
    driver.Frame();
    EXPECT_TRUE(ts.primaryTouch.press.isPressed()) << "all fingers were up: the next contact is primary";
    EXPECT_EQ(ts.primaryTouch.position.ReadValue(), glm::vec2(60, 70));
    EXPECT_EQ(ts.touch(0).startPosition.ReadValue(), glm::vec2(60, 70));

    input().FingerMove(999, {1, 1});  // unknown finger: ignored
    input().FingerUp(999, {1, 1});
    driver.Frame();
    EXPECT_EQ(ts.activeTouchCount(), 1);
}

TEST_F(InputDevices, FocusLostReleasesEverythingAndResetStartsFresh) {
    input().KeyDown("space");
    input().MouseButtonDown(MouseButton::Right, {5, 5});
    input().FingerDown(1, {5, 5});
    driver.Frame();
    // One call has to release what all three devices hold. The touch ends as Canceled and not
    // Ended, so it can be told apart from a lifted finger.
    input().FocusLost();
    driver.Frame();
    EXPECT_FALSE(Keyboard::current()->key("space").isPressed());
    EXPECT_FALSE(Mouse::current()->rightButton.isPressed());
    EXPECT_EQ(Touchscreen::current()->activeTouchCount(), 0);
    EXPECT_EQ(Touchscreen::current()->touch(0).currentPhase(), TouchPhase::Canceled);

    // Held again so that the reset has a pressed key and a moved mouse to clear.
    input().KeyDown("space");
    input().MouseMove({40, 40});
    driver.Frame();
    input().KeyUp("space");  // queued, then dropped by the reset
    Engine::Get().Reset();
    EXPECT_EQ(InputSystem::Get().queuedEventCount(), 0u);
    // The key-up was thrown away with the queue, so the reset itself must have released the key.
    EXPECT_FALSE(Keyboard::current()->key("space").isPressed());
    EXPECT_EQ(Mouse::current()->position.ReadValue(), glm::vec2(0, 0));
    driver.Frame();
    EXPECT_FALSE(Keyboard::current()->key("space").wasPressedThisFrame()) << "no history leaks across a reset";
    input().KeyDown("space");
    driver.Frame();
    EXPECT_TRUE(Keyboard::current()->key("space").wasPressedThisFrame()) << "the input phase runs again after a reset";
}

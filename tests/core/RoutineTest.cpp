/*
 * Pins when a routine resumes after each kind of wait and what ends it early. The worker's
 * routines write to its log on either side of a wait, so the log shows both that a routine started
 * and that it got past the wait. Starting one runs it at once up to its first wait; from there it
 * moves on only as the driver runs frames. The worker also counts its physics steps, which places
 * a resume before or after a step.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace hexmoor::platform;

namespace {

struct Worker : Component {
    std::vector<std::string> log;
    int fixedUpdates = 0;
    void FixedUpdate() override { ++fixedUpdates; }

    Routine cr_wait(float seconds) {
        log.push_back("begin");
        co_await WaitSeconds{seconds};
        log.push_back("after " + std::to_string(Time::frameCount));
    }
    Routine cr_frames() {
        log.push_back("f" + std::to_string(Time::frameCount));
        co_await NextFrame{};
        log.push_back("f" + std::to_string(Time::frameCount));
    }
    Routine cr_physics() {
        co_await NextPhysicsStep{};
        log.push_back("physics after " + std::to_string(fixedUpdates) + " fixed updates");
    }
    Routine cr_child() {
        co_await WaitSeconds{0.05f};
        log.push_back("child done");
    }
    Routine cr_parent() {
        // The child is awaited directly and never passed to StartRoutine; the parent goes on only
        // once the child has run to its end.
        co_await cr_child();
        log.push_back("parent resumed");
    }
    Routine cr_realtime() {
        co_await WaitSecondsRealtime{0.1f};
        log.push_back("realtime");
    }
};

class RoutineTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        worker = GameObject::Create("w")->AddComponent<Worker>();
    }
    Worker* worker = nullptr;
    HeadlessDriver driver;
};

TEST_F(RoutineTest, StartRunsToFirstWaitThenResumesWhenDue) {
    worker->StartRoutine(worker->cr_wait(0.1f));
    EXPECT_EQ(worker->log, (std::vector<std::string>{"begin"}));
    driver.Frames(5);  // 5/60 = 0.083 s
    EXPECT_EQ(worker->log.size(), 1u);
    driver.Frame();  // 0.1 s reached in frame 6
    EXPECT_EQ(worker->log.back(), "after 6");
}

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrame) {
    driver.Frame();
    worker->StartRoutine(worker->cr_frames());
    driver.Frame();
    // Started between frames, the routine still reads the count of the finished frame 1, then
    // resumes within frame 2.
    EXPECT_EQ(worker->log, (std::vector<std::string>{"f1", "f2"}));
}

TEST_F(RoutineTest, PhysicsWaitResumesRightAfterTheStep) {
    worker->StartRoutine(worker->cr_physics());
    driver.Frame();  // no step due in the first 1/60 s
    EXPECT_TRUE(worker->log.empty());
    driver.Frame();
    // A count of 1 shows that FixedUpdate had already run for that step; a resume ahead of it
    // would log 0.
    EXPECT_EQ(worker->log, (std::vector<std::string>{"physics after 1 fixed updates"}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotRealtime) {
    Time::timeScale = 0.0f;
    worker->StartRoutine(worker->cr_wait(0.05f));
    worker->StartRoutine(worker->cr_realtime());
    worker->StartRoutine(worker->cr_physics());
    driver.Seconds(0.5);
    // The scaled wait got as far as "begin" and stays there, and the physics wait logs nothing
    // because no step comes due while scaled time stands still. Half a second of frames is well
    // past the 0.1 s realtime wait.
    EXPECT_EQ(worker->log, (std::vector<std::string>{"begin", "realtime"}));
    // The scale is static and would outlive this test's objects, so it is put back.
    Time::timeScale = 1.0f;
}

TEST_F(RoutineTest, ChildRoutineIsAwaited) {
    worker->StartRoutine(worker->cr_parent());
    driver.Seconds(0.2);
    EXPECT_EQ(worker->log, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(RoutineTest, StoppedByHandleAllDeactivationAndDestruction) {
    auto h = worker->StartRoutine(worker->cr_wait(0.05f));
    worker->StopRoutine(h);
    EXPECT_FALSE(h);
    worker->StartRoutine(worker->cr_wait(0.05f));
    worker->StopAllRoutines();
    worker->StartRoutine(worker->cr_wait(0.05f));
    worker->gameObject()->SetActive(false);
    // Switching the object back on does not revive a routine that the deactivation stopped.
    worker->gameObject()->SetActive(true);
    driver.Seconds(0.2);
    // One "begin" for each of the three starts and no "after", although 0.2 s is well past the
    // 0.05 s wait.
    EXPECT_EQ(worker->log, (std::vector<std::string>(3, "begin")));
    EXPECT_EQ(Engine::Get().routines().Count(), 0u);

    worker->StartRoutine(worker->cr_wait(0.05f));
    // The destruction waits for the end of a frame, so the driver has to run before the count is
    // read. The worker is gone by then, which is why only the engine is asked.
    Destroy(worker->gameObject());
    driver.Seconds(0.2);
    EXPECT_EQ(Engine::Get().routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStart) {
    worker->gameObject()->SetActive(false);
    // The routine is created either way; it is the start that is refused, giving an empty handle.
    EXPECT_FALSE(worker->StartRoutine(worker->cr_wait(0.05f)));
    EXPECT_TRUE(Log::Contains("inactive", LogLevel::Warning));
}

}  // namespace

/*
 * Steps tweens, sequences and delayed calls through a counted number of 1/60 s frames and checks
 * values, callbacks and their order. Because the step is fixed, each expectation can be worked out
 * by hand: 0.5 s is 30 frames and 0.1 s is 6. Tweens live in the shared TweenManager, which the
 * fixture clears before and after each test. Transforms are made through the fixture's Object
 * helper, and nothing moves until the driver runs a frame. Exact comparisons are used where a
 * tween has ended, and small tolerances where it is caught midway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenManager.h"

using namespace hexmoor::platform;

namespace {

class TweenTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        TweenManager::Get().Reset();
    }
    void TearDown() override {
        // Many tweens hold references to locals of the test body, which are gone by now. They have
        // to be dropped before anything steps another frame.
        TweenManager::Get().Reset();
        FreshEngineTest::TearDown();
    }
    Transform* Object(const std::string& name = "o", const Vector3& p = {0, 0, 0}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(p);
        return go->transform();
    }
    HeadlessDriver driver;  // 1/60 s frames
};

TEST_F(TweenTest, MoveRunsOnFrameTimeAndCompletesWithAWaitOfTheSameLength) {
    Transform* t = Object();
    int completions = 0;
    int64_t completedFrame = -1;
    // Six units in 30 frames: after 15 frames x is 3, after 29 the tween is still running, and the
    // 30th frame ends it at exactly 6.
    DOMove(t, {6, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
        completedFrame = Time::frameCount;
    });
    // A routine waiting just as long, started at the same moment.
    struct Waiter : Component {
        // Stays at -1 until the routine resumes. completedFrame also starts at -1, so the two
        // could agree without anything having run; the check of completions above the comparison
        // rules that out.
        int64_t resumedFrame = -1;
        Routine cr_wait() {
            co_await WaitSeconds{0.5f};
            resumedFrame = Time::frameCount;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartRoutine(w->cr_wait());

    driver.Frames(15);  // 0.25 s
    EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);
    driver.Frames(14);
    EXPECT_EQ(completions, 0);
    driver.Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(t->position().x, 6.0f);
    EXPECT_EQ(completedFrame, w->resumedFrame);
    // Extra frames show that completion does not fire twice. A finished tween also leaves the
    // manager, which is why the active count is 0.
    driver.Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsThereAndZeroLengthEndsAtOnce) {
    struct Maker : Component {
        Tween made;
        // Starts outside the range 10 to 20, so reading 10 shows that the tween itself wrote its
        // start value.
        float value = -1;
        bool zeroDone = false;
        void Update() override {
            // The handle converts to true once a tween is assigned, so only the first Update
            // creates the pair. Without this guard each frame would start new ones.
            if (made) return;
            made = DOTweenFloat(10, 20, 1.0f, [this](float v) { value = v; }).SetEase(Ease::Linear);
            DOTweenFloat(0, 1, 0.0f, [](float) {}).OnComplete([this] { zeroDone = true; });
        }
    };
    auto* m = GameObject::Create("m")->AddComponent<Maker>();
    driver.Frame();
    EXPECT_FLOAT_EQ(m->value, 10.0f);  // shown at its start the frame it was made
    EXPECT_TRUE(m->zeroDone);          // set at once, in the same frame
    driver.Frames(30);
    // Thirty frames after the one that made it, a 1 s tween is half way: 10 + 10 * 0.5 = 15. Had
    // the frame of creation counted as time too, the value would be about 15.17 and fall outside
    // the tolerance.
    EXPECT_NEAR(m->value, 15.0f, 1e-3f);
}

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndBendAsNamed) {
    // Walks the enum by number, so it relies on the eases being consecutive from Linear to
    // OutElastic. An ease placed outside that range is not checked here.
    for (int e = int(Ease::Linear); e <= int(Ease::OutElastic); ++e) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Easing::Evaluate(Ease(e), 1.0f), 1.0f) << e;
    }
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked values: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCubic at 0.5 is 1 - 0.125 = 0.875,
    // InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and InOutSine at 0.25 is (1 - cos 45°) / 2, about
    // 0.1464.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InQuad, 0.5f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);  // overshoots, then settles

    // The default ease of a new tween is OutQuad.
    float v = 0;
    DOTweenFloat(0, 1, 1.0f, [&](float x) { v = x; });
    driver.Frames(30);
    EXPECT_NEAR(v, 0.75f, 2e-3f);
}

TEST_F(TweenTest, DelayTakesTheStartValueLateAndLoopsRestartOrYoyo) {
    Transform* t = Object();
    DOMove(t, {1, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    driver.Frames(15);
    EXPECT_FLOAT_EQ(t->position().x, 0.0f);
    t->SetPosition({-1, 0, 0});  // moved during the delay: the tween starts from here
    // 45 frames in all make 0.75 s: 0.5 s of delay and half of the move. From -1 to 1 that gives x
    // = 0. A start value taken when the tween was made would give 0.5 instead.
    driver.Frames(15 + 15);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-3f);
    driver.Frames(15);
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);

    float yoyo = 0;
    bool yoyoDone = false;
    // The duration is for one loop, so two loops take 1 s. At 0.75 s the value has gone up to 10
    // and half way back, to 5.
    DOTweenFloat(0, 10, 0.5f, [&](float v) { yoyo = v; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { yoyoDone = true; });
    float restart = 0;
    int steps = 0;
    DOTweenFloat(0, 10, 0.5f, [&](float v) { restart = v; })
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    driver.Frames(45);  // 0.75 s: yoyo half way back, restart half way through its second loop
    EXPECT_NEAR(yoyo, 5.0f, 1e-2f);
    EXPECT_NEAR(restart, 5.0f, 1e-2f);
    // One step for the single loop finished so far. The step callback runs at the end of a loop,
    // not at its start.
    EXPECT_EQ(steps, 1);
    driver.Frames(15);
    EXPECT_TRUE(yoyoDone);
    // An even number of yoyo loops ends where it began, so completion leaves 0 and not the target
    // value 10.
    EXPECT_FLOAT_EQ(yoyo, 0.0f);
    driver.Frames(30);
    // At 1.5 s the third loop ends. The last loop also counts as a step, and the value rests at 10
    // and does not jump back to 0.
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(restart, 10.0f);

    // Endless loops go on until killed.
    Tween endless = DOTweenFloat(0, 1, 0.1f, [](float) {}).SetLoops(-1);
    // Two seconds are some twenty loops of 0.1 s, far past the point where a finite tween would
    // have ended.
    driver.Frames(120);
    EXPECT_TRUE(endless.IsActive());
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, SequencePlaysItemsInTimeOrder) {
    Transform* t = Object();
    std::vector<std::string> log;
    auto note = [&](const std::string& what) {
        // The text is copied into the callback because the parameter refers to a temporary that is
        // gone when the callback runs. The log is captured by reference and must outlive the
        // sequence.
        return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount)); };
    };
    Sequence s = Sequence::Create();
    // Timeline in seconds: first move 0 to 0.2, "a" at 0.2, second move 0.2 to 0.4, the joined
    // tween 0.2 to 0.3 beside it, an interval up to 0.5, then "b". "c" is placed at 0.05 by
    // absolute time, although it is added near the end.
    s.Append(DOMove(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete(note("move1")))
        .AppendCallback(note("a"))
        .Append(DOMove(t, {1, 0, 1}, 0.2f).SetEase(Ease::Linear))  // starts from where the first ended
        .Join(DOTweenFloat(0, 1, 0.1f, [](float) {}).OnComplete(note("joined")))
        .AppendInterval(0.1f)
        .AppendCallback(note("b"))
        .InsertCallback(0.05f, note("c"))
        .OnComplete(note("done"));
    driver.Frames(18);  // 0.3 s
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->position().z, 0.5f, 1e-3f);
    driver.Frames(12);
    // Frames are seconds times 60, so 0.05 s gives 3 and 0.5 s gives 30. Items due at the same
    // moment fire in the order they were added: move1 before "a". The completion of the whole
    // sequence comes after its last callback.
    EXPECT_EQ(log, (std::vector<std::string>{"c@3", "move1@12", "a@12", "joined@18", "b@30", "done@30"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(t->position().z, 1.0f, 1e-5f);

    // Only fresh tweens can be added, and nothing once it runs.
    Tween lone = DOTweenFloat(0, 1, 1, [](float) {});
    // One frame is enough for the tween to start by itself, after which a sequence turns it down
    // with a warning.
    driver.Frame();
    Sequence late = Sequence::Create();
    late.Append(lone);  // already running on its own
    EXPECT_TRUE(Log::Contains("Sequence", LogLevel::Warning));
}

TEST_F(TweenTest, SequenceIntervalThenCallbackAndLoopingSequences) {
    int calls = 0;
    Sequence::Create().AppendInterval(0.1f).AppendCallback([&] { ++calls; });
    driver.Frames(5);
    // The callback is due at 0.1 s, the sixth frame, so five frames must not reach it.
    EXPECT_EQ(calls, 0);
    driver.Frame();
    EXPECT_EQ(calls, 1);

    // A yoyo sequence plays its tween forward then back; a restarting one runs its callbacks each loop.
    float v = 0;
    Sequence::Create()
        .Append(DOTweenFloat(0, 4, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    int ticks = 0;
    Sequence::Create().AppendInterval(0.1f).AppendCallback([&] { ++ticks; }).SetLoops(3);
    // At 0.75 s the yoyo has played forward to 4 and half way back, to 2. The callback sequence
    // needs only 18 frames for its three loops, so it is long finished.
    driver.Frames(45);
    EXPECT_NEAR(v, 2.0f, 2e-2f);
    // 65 frames in total pass the yoyo's end at 1 s. The tick count of 3 shows that the other
    // sequence did not go on looping.
    driver.Frames(20);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TweenTest, CompletingASequencePlaysItThroughOnce) {
    Transform* t = Object();
    std::vector<std::string> log;
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.2f).AppendCallback([&] { log.push_back("inner"); });
    Sequence outer = Sequence::Create();
    outer.Append(DOMove(t, {2, 0, 0}, 0.5f))
        .Append(inner)
        .AppendCallback([&] { log.push_back("outer"); })
        .OnComplete([&] { log.push_back("done"); });
    driver.Frames(6);
    // Only 0.1 s has passed, so the move, the inner callback due at 0.7 s and the outer callback
    // are all still to come. Killing with true runs them in timeline order before OnComplete and
    // puts the object at its target.
    outer.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "done"}));
    EXPECT_FLOAT_EQ(t->position().x, 2.0f);
    EXPECT_FALSE(inner.IsActive());
    // Plays well past the natural end at 0.7 s, to show that neither the inner nor the outer
    // sequence fires again.
    driver.Frames(60);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, KillAllStopsWithoutCompletingUnlessAsked) {
    Transform* a = Object("a");
    Transform* b = Object("b");
    int completions = 0, kills = 0;
    DOMove(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Sequence::Create().AppendInterval(0.5f).AppendCallback([&] { ++completions; });
    driver.Frames(24);
    // A sequence counts as one whatever it contains, so the result is 2. Only the move has an
    // OnKill, which is why kills is 1. After 24 frames, 0.4 s, the object stays at x = 4.
    EXPECT_EQ(TweenManager::KillAll(), 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(a->position().x, 4.0f, 1e-2f);  // left where it was
    driver.Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(a->position().x, 4.0f, 1e-2f);

    DOMove(b, {3, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    // No frame has run since this tween was made, yet it still jumps to its end and reports
    // completion.
    EXPECT_EQ(TweenManager::KillAll(true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(b->position().x, 3.0f);

    // A fade whose completion kills everything else (the popups do this): the others do not complete.
    float alpha = 0;
    int others = 0;
    // There is no target object here, only a getter and a setter. Its completion calls KillAll
    // while the manager is in the middle of stepping tweens, so the manager has to cope with its
    // list being emptied at that point.
    DOFade(nullptr, [&] { return alpha; }, [&](float x) { alpha = x; }, 1.0f, 0.5f).OnComplete([] {
        TweenManager::KillAll();
    });
    DOMove(a, {0, 0, 0}, 2.0f).OnComplete([&] { ++others; });
    Sequence::Create().AppendInterval(1.0f).AppendCallback([&] { ++others; });
    // The fade ends on frame 30 and one frame is spare. The other two are due at 1 s and 2 s, so
    // both are still running when they are killed.
    driver.Frames(31);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_EQ(TweenManager::Get().activeCount(), 0u);
    driver.Frames(120);
    EXPECT_EQ(others, 0);
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopSilentlyAndKillByTarget) {
    Transform* doomed = Object("doomed");
    Transform* kept = Object("kept");
    bool doomedDone = false;
    DOMove(doomed, {1, 0, 0}, 0.5f).OnComplete([&] { doomedDone = true; });
    DOScale(doomed, 2.0f, 0.5f);
    // The same object inside a sequence: the sequence goes on with its other items.
    bool sequenceDone = false;
    // The callback is due at 0.2 s, frame 12, while the object is destroyed after frame 5. It can
    // therefore only run if the sequence keeps its timing without the lost tween.
    Sequence::Create().Append(DOLocalMove(doomed, {0, 1, 0}, 0.2f)).AppendCallback([&] { sequenceDone = true; });
    DOMove(kept, {1, 0, 0}, 0.5f);
    DORotate(kept, {0, 90, 0}, 0.5f);
    driver.Frames(5);
    Destroy(doomed->gameObject());
    driver.Frames(60);
    EXPECT_FALSE(doomedDone);
    EXPECT_TRUE(sequenceDone);
    EXPECT_FLOAT_EQ(kept->position().x, 1.0f);

    Tween m = DOMove(kept, {5, 0, 0}, 1.0f);
    Tween s = DOScale(kept, 3.0f, 1.0f);
    float other = 0;
    Tween f = DOTweenFloat(0, 1, 1.0f, [&](float v) { other = v; });
    driver.Frames(6);
    EXPECT_TRUE(TweenManager::IsTweening(kept));
    // The count covers the move and the scale just made; the earlier tweens on this object ended
    // during the 60 frames above. The float tween names no target, so killing by target leaves it
    // running.
    EXPECT_EQ(DOKill(kept), 2);
    EXPECT_FALSE(m.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(f.IsActive());
    EXPECT_FALSE(TweenManager::IsTweening(kept));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    DOTweenFloat(0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    DOTweenFloat(0, 1, 0.5f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    bool called = false;
    DelayedCall(0.25f, [&] { called = true; }, true);
    // With a scale of 0, ordinary tweens get no time at all, while those marked as unscaled still
    // advance by 1/60 s a frame and finish after 30.
    Time::timeScale = 0.0f;
    driver.Frames(30);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(called);
    // The scale is static and would stop time for whatever runs next. The checks above do not
    // leave the test when they fail, so this line is reached either way.
    Time::timeScale = 1.0f;
}

TEST_F(TweenTest, RotationsTurnAsAskedAndLookAt) {
    // A turn of +60 degrees about the local z axis, relative to where the model stands.
    Transform* model = Object("model");
    model->SetLocalEulerAngles({0, 0, 300});
    // 300 + 60 = 360 degrees, which is the same as no rotation, hence the comparison with the
    // identity.
    DOLocalRotate(model, {0, 0, 60}, 0.2f, RotateMode::LocalAxisAdd);
    driver.Frames(12);
    EXPECT_LT(QuaternionAngle(model->localRotation(), QuaternionFromEuler(0, 0, 0)), 0.01f);

    Transform* cam = Object("camera", {0, 10, -10});
    DOLookAt(cam, {0, 0, 0}, 0.7f);
    driver.Frames(42);
    // From (0, 10, -10) to the origin the direction is (0, -10, 10) divided by 14.14, so y is
    // -0.7071 and z is 0.7071. Looking down by 45 degrees reads as a positive x angle.
    const Vector3 f = cam->forward();
    EXPECT_NEAR(f.y, -0.7071f, 1e-3f);
    EXPECT_NEAR(f.z, 0.7071f, 1e-3f);
    EXPECT_NEAR(EulerFromQuaternion(cam->rotation()).x, 45.0f, 1e-2f);

    Transform* spinner = Object("spinner");
    // 720 degrees end at the starting orientation, so a tween that took the shortest way would not
    // move. FastBeyond360 keeps both full turns.
    DORotate(spinner, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    driver.Frames(15);  // a quarter: 180 degrees
    EXPECT_NEAR(EulerFromQuaternion(spinner->rotation()).y, 180.0f, 0.5f);

    Transform* q = Object("q");
    DORotateQuaternion(q, AngleAxis(90, {1, 0, 0}), 0.3f);
    driver.Frames(18);
    // Compared by angle, because a quaternion and its negative stand for the same rotation and a
    // check of each component could fail for no reason.
    EXPECT_LT(QuaternionAngle(q->rotation(), AngleAxis(90, {1, 0, 0})), 0.01f);
}

TEST_F(TweenTest, TweensFromBeforeAnEngineResetNeverFire) {
    bool stale = false;
    DelayedCall(0.1f, [&] { stale = true; });
    Engine::Get().Reset();  // takes the tween hook with it
    bool fresh = false;
    // The new call has to attach the tween system to the engine again. Both calls are due after 6
    // frames and 10 are run, so a surviving old one would have fired as well.
    DelayedCall(0.1f, [&] { fresh = true; });
    driver.Frames(10);
    EXPECT_FALSE(stale);
    EXPECT_TRUE(fresh);
}

}  // namespace

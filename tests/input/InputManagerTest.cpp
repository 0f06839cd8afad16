/*
 * Checks the events that the game's input manager raises from device input: touch, primary,
 * secondary and zoom. The fixture creates one manager per test, and RecordAll writes its events
 * into one list in firing order, which Names and Find search. Further tests cover a missing zoom
 * detector, a second manager and a destroyed one. The InputDefinition test at the end needs no
 * manager and compares the generated input class with a fixed table of actions and bindings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "input/Input.h"
#include "input/InputManager.h"
#include "input/ZoomDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace hexmoor;
using platform::Vector2;

namespace {

// One event as received. Zoom events carry no arguments, so for them only the name is filled in
// and the rest keeps its defaults.
struct Raised {
    std::string event;
    Vector2 position{0.0f};
    float time = 0.0f;
    // Whether the manager was zooming while the callback ran, which shows if the flag changes
    // before or after the event.
    bool zoomingThen = false;
};

class InputManagerTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        manager = platform::GameObject::Create("InputManager")->AddComponent<input::InputManager>();
        // No frame has run yet, so the manager must be ready as soon as AddComponent returns.
        ASSERT_TRUE(manager->isInitialized);
    }

    // Records every event of the manager in the order raised.
    void RecordAll() {
        // The six touch events share one signature, so a single helper can subscribe to them all.
        // The zoom events take no arguments and are subscribed separately.
        auto record = [this](const char* name, platform::Event<Vector2, float>& event) {
            event.Subscribe([this, name](Vector2 p, float t) { raised.push_back({name, p, t, manager->isZooming}); });
        };
        record("StartTouch", manager->OnStartTouch);
        record("EndTouch", manager->OnEndTouch);
        record("StartPrimary", manager->OnStartPrimaryTouch);
        record("EndPrimary", manager->OnEndPrimaryTouch);
        record("StartSecondary", manager->OnStartSecondaryTouch);
        record("EndSecondary", manager->OnEndSecondaryTouch);
        manager->OnStartZoomOut.Subscribe([this] { raised.push_back({"ZoomOut"}); });
        manager->OnStartZoomIn.Subscribe([this] { raised.push_back({"ZoomIn"}); });
    }
    // Returns the names that begin with the given text: "Start" matches StartTouch, StartPrimary
    // and StartSecondary, and "Zoom" matches both directions. Without an argument it returns
    // everything.
    std::vector<std::string> Names(const std::string& prefixFilter = "") const {
        std::vector<std::string> out;
        for (const auto& r : raised)
            if (r.event.rfind(prefixFilter, 0) == 0) out.push_back(r.event);
        return out;
    }
    // Returns the first match or null. The pointer leads into `raised` and may dangle once another
    // event is recorded, so use it before running more frames.
    const Raised* Find(const std::string& name) const {
        for (const auto& r : raised)
            if (r.event == name) return &r;
        return nullptr;
    }

    platform::InputSystem& devices() { return platform::InputSystem::Get(); }
    platform::HeadlessDriver driver;
    // Owned by its game object and not by the fixture.
    input::InputManager* manager = nullptr;
    std::vector<Raised> raised;
};

TEST_F(InputManagerTest, OneFingerTapRaisesPrimaryStartAndEndWithPositionsAndDuration) {
    RecordAll();
    devices().FingerDown(7, {100, 200});
    driver.Frame();
    devices().FingerMove(7, {130, 210});
    // With the release frame below, the contact lasts 29 + 1 = 30 frames, or half a second.
    driver.Frames(29);
    devices().FingerUp(7, {130, 210});
    driver.Frame();

    const Raised* start = Find("StartPrimary");
    const Raised* end = Find("EndPrimary");
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->position, Vector2(100, 200));
    EXPECT_EQ(end->position, Vector2(130, 210));
    // The manager hands times on as float, so the tolerance is wider than in the tests of the
    // actions beneath it.
    EXPECT_NEAR(end->time - start->time, 30.0f / 60.0f, 1e-3f);
    EXPECT_EQ(Names("StartSecondary").size(), 0u);
    EXPECT_FALSE(Find("ZoomOut"));
}

TEST_F(InputManagerTest, LeftMouseButtonDrivesThePrimaryAndPressEventsButNeverTheSecondFinger) {
    RecordAll();
    devices().MouseMove({640, 360});
    driver.Frame();
    devices().MouseButtonDown(platform::MouseButton::Left, {640, 360});
    driver.Frame();
    devices().MouseMove({700, 300});
    driver.Frame();
    devices().MouseButtonUp(platform::MouseButton::Left, {700, 300});
    driver.Frame();

    // One press raises both events in this fixed order. The prefix would also catch
    // StartSecondary, so the exact list shows that it did not occur.
    EXPECT_EQ(Names("Start"), (std::vector<std::string>{"StartTouch", "StartPrimary"}));
    EXPECT_EQ(Names("End"), (std::vector<std::string>{"EndTouch", "EndPrimary"}));
    EXPECT_EQ(Find("StartPrimary")->position, Vector2(640, 360));
    EXPECT_EQ(Find("EndPrimary")->position, Vector2(700, 300));
    EXPECT_EQ(manager->PrimoryTouchScreenPosition(), Vector2(700, 300));
    EXPECT_FALSE(Find("StartSecondary") || Find("ZoomOut") || Find("ZoomIn"));
    // Without a second finger the manager must not look for a detector. This scene has none, and
    // looking would log an error.
    EXPECT_FALSE(platform::Log::Contains("ZoomDetection", platform::LogLevel::Error));
}

TEST_F(InputManagerTest, SecondFingerRunsTheZoomDetectorBetweenItsDownAndUp) {
    // Without this component the second finger would only log an error and no zoom event would
    // come.
    platform::GameObject::Create("Zoom")->AddComponent<input::ZoomDetection>();
    RecordAll();
    devices().FingerDown(1, {100, 100});
    driver.Frame();
    devices().FingerDown(2, {200, 100});
    driver.Frame();

    const Raised* second = Find("StartSecondary");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->zoomingThen);  // the zoom started before the event
    EXPECT_EQ(second->position, Vector2(200, 100));
    EXPECT_EQ(Names("StartPrimary").size(), 1u);
    EXPECT_TRUE(manager->isZooming);
    // Names("Zoom") collects both directions, so this also shows that no ZoomIn came with the
    // first frame.
    EXPECT_EQ(Names("Zoom"), std::vector<std::string>{"ZoomOut"});  // the first frame of a pinch

    devices().FingerMove(2, {300, 100});
    driver.Frame();
    devices().FingerMove(2, {250, 100});
    driver.Frame();
    // Finger 1 rests at (100, 100), so the distance between the fingers goes from 100 to 200 and
    // then to 150. Growing raises ZoomOut and shrinking raises ZoomIn.
    EXPECT_EQ(Names("Zoom"), (std::vector<std::string>{"ZoomOut", "ZoomOut", "ZoomIn"}));

    devices().FingerUp(2, {250, 100});
    driver.Frame();
    const Raised* end = Find("EndSecondary");
    ASSERT_TRUE(end);
    // The flag is already false when EndSecondary is raised, just as it was already true at
    // StartSecondary.
    EXPECT_FALSE(end->zoomingThen);
    EXPECT_FALSE(manager->isZooming);
    // The remaining finger moves far enough to change any distance, so a detector still running
    // would raise a fourth event.
    devices().FingerMove(1, {0, 100});
    driver.Frames(3);
    EXPECT_EQ(Names("Zoom").size(), 3u) << "the detector stops with the second finger";
    EXPECT_EQ(Names("EndPrimary").size(), 0u);
}

// The manager never filters: a touch on a widget raises the primary events, and the consumers ask
// whether the pointer is over the interface.
TEST_F(InputManagerTest, ATouchOnAWidgetStillRaisesThePrimaryEvents) {
    auto* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto* panel = platform::GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform(), false);
    panel->AddComponent<platform::RectTransform>()->Place({0.0f, 0.0f}, {100.0f, 100.0f}, {100.0f, 100.0f});
    panel->AddComponent<platform::Image>();
    RecordAll();
    bool overAtStart = false;
    // The question is asked inside the callback, as a consumer would do. The answer must therefore
    // be right in the very frame in which the finger lands.
    manager->OnStartPrimaryTouch.Subscribe([&](Vector2, float) { overAtStart = manager->isPointerOverUI(); });

    devices().FingerDown(1, {100, 100});
    driver.Frame();
    EXPECT_TRUE(Find("StartPrimary"));
    EXPECT_TRUE(overAtStart);
    devices().FingerUp(1, {100, 100});
    driver.Frame();
    EXPECT_TRUE(Find("EndPrimary"));

    // With the finger gone, the mouse decides where the pointer is, and (600, 600) lies off the
    // panel.
    devices().MouseMove({600, 600});
    driver.Frame();
    EXPECT_FALSE(manager->isPointerOverUI());
}

TEST_F(InputManagerTest, WithoutAZoomDetectorTheSecondFingerLogsAndStillPausesPanning) {
    RecordAll();
    devices().FingerDown(1, {100, 100});
    // Both fingers land in the same frame, and the second one must still be handled as secondary.
    devices().FingerDown(2, {200, 100});
    driver.Frame();
    EXPECT_TRUE(manager->isZooming);
    // Exactly one error for the start of the zoom. Lifting the finger looks for the detector
    // again, which explains the count of two below.
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(platform::Log::Contains("ZoomDetection not found on scene", platform::LogLevel::Error));

    devices().FingerUp(2, {200, 100});
    driver.Frame();
    // The flag follows the second finger even though no detector was found at either end, so it
    // cannot stay set.
    EXPECT_FALSE(manager->isZooming);
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Error), 2u);
    EXPECT_FALSE(Find("ZoomOut"));
    EXPECT_TRUE(Find("EndSecondary"));
}

TEST_F(InputManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsListeners) {
    int starts = 0;
    manager->OnStartPrimaryTouch.Subscribe([&](Vector2, float) { ++starts; });
    // The fixture's manager came first and stays the instance. This one must refuse to initialise,
    // and it is read only before the next frame.
    auto* second = platform::GameObject::Create("Later InputManager")->AddComponent<input::InputManager>();
    EXPECT_FALSE(second->isInitialized);
    driver.Frame();
    EXPECT_EQ(input::InputManager::Instance(), manager);
    EXPECT_TRUE(manager->gameObject()->scene() == platform::Engine::Get().dontDestroyOnLoadScene());

    devices().MouseButtonDown(platform::MouseButton::Left, {10, 10});
    driver.Frame();
    // A single press must count once. Two managers listening, or lost subscriptions, would give
    // another number.
    EXPECT_EQ(starts, 1);
}

TEST_F(InputManagerTest, DestroyingTheManagerLeavesNoCallbackBehind) {
    platform::Destroy(manager->gameObject());
    // Runs before the press, so that the manager is gone by the time the button event is
    // delivered.
    driver.Frame();
    devices().MouseButtonDown(platform::MouseButton::Left, {10, 10});
    driver.Frame();  // the actions went with the manager: nothing calls into the freed component
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Error), 0u);
}

// RecordAll is left out on purpose: the manager raises its events with no subscriber and must do
// so without an error.
TEST_F(InputManagerTest, WithoutListenersTheCallbacksCostNothing) {
    devices().FingerDown(1, {5, 5});
    driver.Frame();
    devices().FingerUp(1, {5, 5});
    driver.Frame();
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Error), 0u);
}

// The stored definition is an external interface: names, kinds, interactions and binding order.
class InputDefinition : public hexmoor::test::FreshEngineTest {};

// Order matters as much as content, since both tables are compared by index. The JSON in
// InputActionsTest.cpp holds the same actions and bindings, so a change to the stored map concerns
// both places.
TEST_F(InputDefinition, TouchMapHoldsTheNineActionsAndFourteenBindingsInStoredOrder) {
    input::Input controls;
    ASSERT_TRUE(controls.asset());
    EXPECT_EQ(controls.asset()->name(), "Input");
    EXPECT_TRUE(controls.controlSchemes().empty());
    ASSERT_EQ(controls.asset()->actionMaps().size(), 1u);
    EXPECT_EQ(controls.m_Touch->name(), "Touch");

    // Pairs the pointer returned by the typed accessor with the attributes that action must have.
    struct ActionRow {
        platform::InputAction* action;
        const char* name;
        platform::InputActionType type;
        const char* control;
        const char* interactions;
        bool initialStateCheck;
    };
    using T = platform::InputActionType;
    const ActionRow actions[] = {
        {controls.Touch().TouchInput(), "Touch Input", T::PassThrough, "", "", false},
        {controls.Touch().TouchPress(), "TouchPress", T::Button, "Button", "", false},
        {controls.Touch().TouchPosition(), "TouchPosition", T::PassThrough, "Vector2", "", false},
        {controls.Touch().PrimoryContact(), "PrimoryContact", T::PassThrough, "Button", "Press", false},
        {controls.Touch().PrimoryPosition(), "PrimoryPosition", T::PassThrough, "Vector2", "", false},
        {controls.Touch().PrimaryFingerPosition(), "PrimaryFingerPosition", T::Value, "Vector2", "", true},
        {controls.Touch().SecondaryFingerPosition(), "SecondaryFingerPosition", T::Value, "Vector2", "", true},
        {controls.Touch().SecondaryTouchContact(), "SecondaryTouchContact", T::Button, "Button", "Press", false},
        {controls.Touch().PrimoryTouchContact(), "PrimoryTouchContact", T::Button, "Button", "Press", false},
    };
    // The sizes must agree before the loop, because it uses one index for both lists.
    ASSERT_EQ(controls.actions().size(), std::size(actions));
    for (size_t i = 0; i < std::size(actions); ++i) {
        SCOPED_TRACE(actions[i].name);
        // Stops the test on a null accessor result, which the lines below would dereference.
        ASSERT_TRUE(actions[i].action);
        // Compares pointers, so the accessor has to return the very action stored at this index.
        EXPECT_EQ(controls.actions()[i], actions[i].action);
        EXPECT_EQ(actions[i].action->name(), actions[i].name);
        EXPECT_EQ(actions[i].action->type(), actions[i].type);
        EXPECT_EQ(actions[i].action->expectedControlType(), actions[i].control);
        EXPECT_EQ(actions[i].action->interactions(), actions[i].interactions);
        EXPECT_EQ(actions[i].action->initialStateCheck(), actions[i].initialStateCheck);
    }

    const std::pair<const char*, const char*> bindings[] = {
        {"<Touchscreen>/primaryTouch", "Touch Input"},
        {"<Mouse>/leftButton", "Touch Input"},
        {"<Touchscreen>/primaryTouch/press", "TouchPress"},
        {"<Mouse>/press", "TouchPress"},
        {"<Touchscreen>/primaryTouch/position", "TouchPosition"},
        {"<Mouse>/position", "TouchPosition"},
        {"<Touchscreen>/primaryTouch/press", "PrimoryContact"},
        {"<Mouse>/leftButton", "PrimoryContact"},
        {"<Touchscreen>/primaryTouch/position", "PrimoryPosition"},
        {"<Mouse>/position", "PrimoryPosition"},
        {"<Touchscreen>/touch0/position", "PrimaryFingerPosition"},
        {"<Touchscreen>/touch1/position", "SecondaryFingerPosition"},
        {"<Touchscreen>/touch1/press", "SecondaryTouchContact"},
        {"<Touchscreen>/touch0/press", "PrimoryTouchContact"},
    };
    const auto stored = controls.bindings();
    ASSERT_EQ(stored.size(), std::size(bindings));
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].path, bindings[i].first);
        EXPECT_EQ(stored[i].action, bindings[i].second);
        // Only bindings 2 and 3, both for TouchPress, carry Press themselves. PrimoryContact and
        // the two touch contacts have it on the action, so their bindings stay empty.
        EXPECT_EQ(stored[i].interactions, (i == 2 || i == 3) ? "Press" : "");
    }
    EXPECT_TRUE(controls.Contains(controls.Touch().TouchPress()));
    EXPECT_EQ(controls.FindAction("PrimoryContact"), controls.Touch().PrimoryContact());

    // Dispose comes before the engine reset, and afterwards both the asset and the cached action
    // pointer must be null, so nothing refers to freed actions.
    controls.Dispose();
    platform::Engine::Get().Reset();
    EXPECT_FALSE(controls.asset());
    EXPECT_FALSE(controls.m_Touch_TouchPress);
}

}  // namespace

/*
 * Queues mouse, finger and key input, runs headless frames and checks which action callbacks fire,
 * in what order, and with which values and times. The fixture tests load and enable the JSON touch
 * map below; Watch appends callbacks to a shared log and Phases reads them back per action. The
 * other tests build their own asset, from code or short JSON texts, to cover press behaviours,
 * rejected definitions, skipped bindings and composites. Input must be followed by a driver frame
 * before its effect is checked, whereas disabling an asset calls back at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"

using namespace hexmoor::platform;

namespace {
// The touch map the game's input manager embeds, in the stored definition format.
const char* kTouchDefinition = R"({
  "name": "Input",
  "maps": [{
    "name": "Touch", "id": "4f0c",
    "actions": [
      {"name": "Touch Input", "type": "PassThrough", "id": "a1", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "TouchPress", "type": "Button", "id": "a2", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "TouchPosition", "type": "PassThrough", "id": "a3", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "PrimoryContact", "type": "PassThrough", "id": "a4", "expectedControlType": "Button", "processors": "", "interactions": "Press", "initialStateCheck": false},
      {"name": "PrimoryPosition", "type": "PassThrough", "id": "a5", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "PrimaryFingerPosition", "type": "Value", "id": "a6", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "SecondaryFingerPosition", "type": "Value", "id": "a7", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "SecondaryTouchContact", "type": "Button", "id": "a8", "expectedControlType": "Button", "processors": "", "interactions": "Press", "initialStateCheck": false},
      {"name": "PrimoryTouchContact", "type": "Button", "id": "a9", "expectedControlType": "Button", "processors": "", "interactions": "Press", "initialStateCheck": false}
    ],
    "bindings": [
      {"name": "", "id": "b1", "path": "<Touchscreen>/primaryTouch", "interactions": "", "processors": "", "groups": "", "action": "Touch Input", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b2", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": "", "action": "Touch Input", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b3", "path": "<Touchscreen>/primaryTouch/press", "interactions": "Press", "processors": "", "groups": "", "action": "TouchPress", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b4", "path": "<Mouse>/press", "interactions": "Press", "processors": "", "groups": "", "action": "TouchPress", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b5", "path": "<Touchscreen>/primaryTouch/position", "interactions": "", "processors": "", "groups": "", "action": "TouchPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b6", "path": "<Mouse>/position", "interactions": "", "processors": "", "groups": "", "action": "TouchPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b7", "path": "<Touchscreen>/primaryTouch/press", "interactions": "", "processors": "", "groups": "", "action": "PrimoryContact", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b8", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": "", "action": "PrimoryContact", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b9", "path": "<Touchscreen>/primaryTouch/position", "interactions": "", "processors": "", "groups": "", "action": "PrimoryPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b10", "path": "<Mouse>/position", "interactions": "", "processors": "", "groups": "", "action": "PrimoryPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b11", "path": "<Touchscreen>/touch0/position", "interactions": "", "processors": "", "groups": "", "action": "PrimaryFingerPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b12", "path": "<Touchscreen>/touch1/position", "interactions": "", "processors": "", "groups": "", "action": "SecondaryFingerPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b13", "path": "<Touchscreen>/touch1/press", "interactions": "", "processors": "", "groups": "", "action": "SecondaryTouchContact", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b14", "path": "<Touchscreen>/touch0/press", "interactions": "", "processors": "", "groups": "", "action": "PrimoryTouchContact", "isComposite": false, "isPartOfComposite": false}
    ]
  }],
  "controlSchemes": []
})";

// One callback as Watch saw it. The values are copied while the callback runs, so input in later
// frames cannot change what a test finds here.
struct Record {
    std::string action;
    InputActionPhase phase;
    glm::vec2 position;  // the paired position action, read inside the callback
    // Equal to `time` in a Started record, as the tap test checks. A contact's duration is the
    // `time` of its Canceled record minus this value.
    double startTime;
    double time;
};

// Gives each test a fresh engine and its own enabled touch map. `input` is bound while the fixture
// is constructed, before SetUp, and one test goes on using it after an engine reset, so the
// fixture depends on InputSystem::Get() referring to the same object throughout.
class InputActions : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        // The base class goes first so that the asset is created and enabled in the engine state
        // the test will use.
        FreshEngineTest::SetUp();
        asset = InputActionAsset::FromJson(kTouchDefinition, "test Touch map");
        // A failed ASSERT leaves SetUp here, so Enable is not called on a null pointer, and
        // GoogleTest then skips the test body.
        ASSERT_TRUE(asset);
        asset->Enable();
    }
    // The name must exist in the map, because the lookup result is dereferenced at once.
    InputAction& Action(const char* name) { return *asset->FindAction(name); }
    // Records started/performed/canceled of `name`, with the value of `positionAction` at that moment.
    void Watch(const char* name, const char* positionAction) {
        // The action is looked up once and the lambda keeps the pointer, which is usable only as
        // long as the asset lives. `name` is kept as a bare pointer too; the callers pass string
        // literals, which last for the whole program.
        InputAction* pos = asset->FindAction(positionAction);
        auto add = [this, name, pos](const InputAction::CallbackContext& c) {
            log.push_back({name, c.phase, pos->ReadValue<glm::vec2>(), c.startTime, c.time});
        };
        // One handler serves all three events and takes the phase from the context, so the log
        // holds the callbacks of every watched action in the order they fired.
        Action(name).started.Subscribe(add);
        Action(name).performed.Subscribe(add);
        Action(name).canceled.Subscribe(add);
    }
    // Filters the shared log by action name and keeps the firing order. Nothing is removed here,
    // so the result covers everything since the test began or last cleared the log.
    std::vector<std::string> Phases(const std::string& action) const {
        std::vector<std::string> out;
        for (const auto& r : log)
            if (r.action == action) out.push_back(InputActionPhaseName(r.phase));
        return out;
    }

    std::unique_ptr<InputActionAsset> asset;
    std::vector<Record> log;
    HeadlessDriver driver;
    InputSystem& input = InputSystem::Get();
};
}  // namespace

TEST_F(InputActions, ReadsEveryFieldOfTheDefinition) {
    EXPECT_EQ(asset->name(), "Input");
    ASSERT_EQ(asset->actionMaps().size(), 1u);
    InputActionMap* map = asset->FindActionMap("Touch");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->id(), "4f0c");
    EXPECT_EQ(map->actions().size(), 9u);
    EXPECT_EQ(map->bindings().size(), 14u);
    InputAction& contact = Action("PrimoryContact");
    EXPECT_EQ(contact.type(), InputActionType::PassThrough);
    EXPECT_EQ(contact.expectedControlType(), "Button");
    EXPECT_EQ(contact.interactions(), "Press");
    EXPECT_TRUE(Action("PrimaryFingerPosition").initialStateCheck());
    // An action can be found by bare name, by "map/action" path or by id, as "a5" shows. Addresses
    // are compared, so the lookups must reach the same object and not merely an equal one.
    EXPECT_EQ(asset->FindAction("Touch/TouchPress"), &Action("TouchPress"));
    EXPECT_EQ(asset->FindAction("a5"), &Action("PrimoryPosition"));
    EXPECT_TRUE(asset->Contains(&contact));
    // Bindings b7 and b8 resolve to one control each, the press of the primary touch and the left
    // mouse button, which makes two.
    EXPECT_EQ(contact.controls().size(), 2u);
    InputAction* found = nullptr;
    InputBinding mask;
    mask.path = "<Mouse>/press";
    // Only the path of the mask is set, so that alone selects the binding. The result is a
    // zero-based index: b4 is the fourth binding, hence 3, and the action it belongs to comes back
    // through `found`.
    EXPECT_EQ(asset->FindBinding(mask, &found), 3);
    EXPECT_EQ(found, &Action("TouchPress"));
    EXPECT_TRUE(asset->controlSchemes().empty());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u) << "every binding resolves";
}

TEST_F(InputActions, TapWithOneFingerStartsAndCancelsTheContactWithPositionsAndTimes) {
    Watch("PrimoryContact", "PrimoryPosition");
    driver.Frame();
    input.FingerDown(1, {120, 340});
    driver.Frame();
    // Read after the frame has run, so this is the time of the frame that delivered the press, not
    // the moment the event was queued.
    const double down = Time::unscaledTime;
    // Nine frames pass with the finger down and the tenth delivers the release. At 60 frames per
    // second the contact lasts 10/60, about 0.167 seconds.
    driver.Frames(9);
    // The move and the lift share one frame. The cancel must report the lift's own point (126,
    // 346), not the move's (125, 345).
    input.FingerMove(1, {125, 345});
    input.FingerUp(1, {126, 346});
    driver.Frame();
    const double up = Time::unscaledTime;

    EXPECT_EQ(Phases("PrimoryContact"), (std::vector<std::string>{"Started", "Performed", "Canceled"}));
    ASSERT_EQ(log.size(), 3u);
    // Press and position arrive in the same finger event, so this holds only if the position
    // action is up to date before the contact's callbacks run.
    EXPECT_EQ(log[0].position, glm::vec2(120, 340)) << "the position is current when started fires";
    EXPECT_DOUBLE_EQ(log[0].startTime, down);
    EXPECT_DOUBLE_EQ(log[0].time, down);
    EXPECT_EQ(log[2].position, glm::vec2(126, 346));
    EXPECT_DOUBLE_EQ(log[2].time, up);
    EXPECT_NEAR(log[2].time - log[0].startTime, 10.0 / 60.0, 1e-6) << "end minus start is the contact's duration";
}

// PrimoryContact reaches the mouse through leftButton and TouchPress through press, so one click
// has to drive both. SecondaryTouchContact is bound to touch1 alone and must stay silent.
TEST_F(InputActions, LeftMouseButtonDrivesThePrimaryEventsAndNeverTheSecondFinger) {
    Watch("PrimoryContact", "PrimoryPosition");
    Watch("TouchPress", "TouchPosition");
    Watch("SecondaryTouchContact", "SecondaryFingerPosition");
    input.MouseMove({400, 300});
    // The button event carries its own position. It follows the move to (400, 300) within the same
    // frame, so the first record shows (410, 300).
    input.MouseButtonDown(MouseButton::Left, {410, 300});
    driver.Frame();
    input.MouseButtonUp(MouseButton::Left, {420, 310});
    driver.Frame();
    EXPECT_EQ(Phases("PrimoryContact"), (std::vector<std::string>{"Started", "Performed", "Canceled"}));
    EXPECT_EQ(Phases("TouchPress"), (std::vector<std::string>{"Started", "Performed", "Canceled"}));
    EXPECT_TRUE(Phases("SecondaryTouchContact").empty());
    EXPECT_EQ(log.front().position, glm::vec2(410, 300));
    // The position keeps the release point after the button is up; only the contact ends, not the
    // value.
    EXPECT_EQ(Action("PrimoryPosition").ReadValue<glm::vec2>(), glm::vec2(420, 310));

    // The right button is not the primary contact.
    log.clear();
    // The log was emptied first, so an empty log here shows that neither watched mouse binding
    // reacts to the right button.
    input.MouseButtonDown(MouseButton::Right, {420, 310});
    driver.Frame();
    EXPECT_TRUE(log.empty());
}

// Finger 1 lands in slot touch0 and finger 2 in touch1. The primary touch stays with finger 1, so
// finger 2 may change only the actions bound to touch1.
TEST_F(InputActions, SecondFingerStartsAndEndsItsOwnContactOnly) {
    Watch("PrimoryContact", "PrimoryPosition");
    Watch("SecondaryTouchContact", "SecondaryFingerPosition");
    input.FingerDown(1, {100, 100});
    driver.Frame();
    input.FingerDown(2, {300, 100});
    driver.Frame();
    EXPECT_EQ(Phases("SecondaryTouchContact"), (std::vector<std::string>{"Started", "Performed"}));
    // The newest record is the second finger's Performed, so its position comes from
    // SecondaryFingerPosition.
    EXPECT_EQ(log.back().position, glm::vec2(300, 100));
    EXPECT_EQ(Phases("PrimoryContact"), (std::vector<std::string>{"Started", "Performed"})) << "no second start";
    EXPECT_EQ(Action("PrimaryFingerPosition").ReadValue<glm::vec2>(), glm::vec2(100, 100));
    input.FingerMove(2, {350, 120});
    driver.Frame();
    EXPECT_EQ(Action("SecondaryFingerPosition").ReadValue<glm::vec2>(), glm::vec2(350, 120));
    input.FingerUp(2, {350, 120});
    driver.Frame();
    EXPECT_EQ(Phases("SecondaryTouchContact"), (std::vector<std::string>{"Started", "Performed", "Canceled"}));
    // The log was not cleared, so a count of 2 means that Started and Performed are still the only
    // records and no cancel slipped in when the other finger lifted.
    EXPECT_EQ(Phases("PrimoryContact").size(), 2u) << "the first finger's contact goes on";
    EXPECT_TRUE(Action("PrimoryContact").inProgress());
}

// A pass-through action without an interaction raises only performed. PrimoryContact is
// pass-through as well, but its Press interaction gives it started and canceled too.
TEST_F(InputActions, PassThroughReportsEveryChangeAsPerformed) {
    int performed = 0, other = 0;
    Action("Touch Input").performed.Subscribe([&](const InputAction::CallbackContext&) { ++performed; });
    Action("Touch Input").started.Subscribe([&](const InputAction::CallbackContext&) { ++other; });
    Action("Touch Input").canceled.Subscribe([&](const InputAction::CallbackContext&) { ++other; });
    // Down, two moves and up make four changes in one frame. Each must be reported separately, so
    // merging events of a frame would break the count.
    input.FingerDown(1, {10, 10});
    input.FingerMove(1, {20, 10});
    input.FingerMove(1, {30, 10});
    input.FingerUp(1, {30, 10});
    driver.Frame();
    EXPECT_EQ(performed, 4);
    input.MouseButtonDown(MouseButton::Left, {0, 0});
    input.MouseButtonUp(MouseButton::Left, {0, 0});
    driver.Frame();
    // The total runs on from 4. The ended touch changes phase once more in this frame, giving 5,
    // and the button going down and up brings it to 7.
    EXPECT_EQ(performed, 7) << "one more for the phase change of the touch, two for the button";
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(Action("Touch Input").triggered());
}

TEST_F(InputActions, ValuesAreReadableAtAnyTimeAndDefaultWhileDisabled) {
    EXPECT_EQ(Action("PrimoryPosition").ReadValue<glm::vec2>(), glm::vec2(0, 0)) << "no input yet";
    input.MouseMove({64, 32});
    driver.Frame();
    // Five frames without input must leave the position as it was, since a value lasts until its
    // control changes again.
    driver.Frames(5);
    EXPECT_EQ(Action("PrimoryPosition").ReadValue<glm::vec2>(), glm::vec2(64, 32));
    EXPECT_EQ(Action("TouchPosition").ReadValue<glm::vec2>(), glm::vec2(64, 32));
    input.MouseButtonDown(MouseButton::Left, {64, 32});
    driver.Frame();
    // A button read as a float gives 1 while it is held. IsPressed lasts as long as the hold,
    // while WasPressedThisFrame is true for one frame only, as the next frame shows.
    EXPECT_FLOAT_EQ(Action("TouchPress").ReadValue<float>(), 1.0f);
    EXPECT_TRUE(Action("TouchPress").IsPressed());
    EXPECT_TRUE(Action("TouchPress").WasPressedThisFrame());
    driver.Frame();
    EXPECT_FALSE(Action("TouchPress").WasPressedThisFrame());

    // Reading with the wrong type is reported once and gives the default value.
    EXPECT_EQ(Action("PrimoryPosition").ReadValue<float>(), 0.0f);
    // The message names both the action and the type of the control that was asked for a float.
    EXPECT_TRUE(Log::Contains("'PrimoryPosition': its Vector2 control cannot be read", LogLevel::Error));

    // Disabling an action in progress cancels it; a disabled action reads as default and stays quiet.
    Watch("TouchPress", "TouchPosition");
    // The watch was set up after the press, so the log starts empty and Canceled is its only
    // record. No frame runs before the check: Disable itself must make the callback.
    asset->Disable();
    EXPECT_EQ(Phases("TouchPress"), (std::vector<std::string>{"Canceled"}));
    EXPECT_FALSE(asset->enabled());
    EXPECT_EQ(Action("PrimoryPosition").ReadValue<glm::vec2>(), glm::vec2(0, 0));
    // The device still receives these events, but the disabled action must not pass them on. The
    // log therefore stays at the single Canceled record.
    input.MouseButtonUp(MouseButton::Left, {64, 32});
    input.MouseButtonDown(MouseButton::Left, {64, 32});
    driver.Frame();
    EXPECT_EQ(log.size(), 1u);
}

// Compares an action that has initialStateCheck set with one that has not, when the finger touched
// down before either was enabled.
TEST_F(InputActions, InitialStateCheckPicksUpAFingerAlreadyDown) {
    // Switched off first so that the touch arrives unseen. Otherwise the actions would react to
    // the press itself and the initial check would not be tested.
    asset->Disable();
    input.FingerDown(1, {50, 60});
    driver.Frame();
    // The action is paired with itself, so the recorded position is its own value at the time of
    // the callback.
    Watch("PrimaryFingerPosition", "PrimaryFingerPosition");
    Watch("PrimoryContact", "PrimoryPosition");
    asset->Enable();
    EXPECT_TRUE(log.empty()) << "the check runs at the next input update";
    driver.Frame();
    // No new event was queued. Both callbacks come from the check finding touch0 already at (50,
    // 60).
    EXPECT_EQ(Phases("PrimaryFingerPosition"), (std::vector<std::string>{"Started", "Performed"}));
    EXPECT_EQ(log[0].position, glm::vec2(50, 60));
    EXPECT_TRUE(Phases("PrimoryContact").empty()) << "no initial state check on that action";
}

// The asset stays enabled across the engine reset without another Enable call. Its actions fall
// back to rest, yet the next contact must reach them.
TEST_F(InputActions, AssetOutlivedByEnginResetAndDestroyedWhileEnabled) {
    input.FingerDown(1, {5, 5});
    driver.Frame();
    EXPECT_TRUE(Action("PrimoryContact").inProgress());
    Engine::Get().Reset();
    InputSystem::Get();  // the input runtime starts again at its first use after a reset
    EXPECT_FALSE(Action("PrimoryContact").inProgress()) << "a reset puts actions back to rest silently";
    // Watching starts after the reset, so both phases found below belong to the new contact.
    Watch("PrimoryContact", "PrimoryPosition");
    // Finger 1 was never lifted, yet it can go down again, because the reset discarded its earlier
    // contact.
    input.FingerDown(1, {7, 7});
    driver.Frame();
    EXPECT_EQ(Phases("PrimoryContact"), (std::vector<std::string>{"Started", "Performed"}));
    asset.reset();  // enabled, in progress: must unregister cleanly
    // Nothing is asserted after this. The frame only has to process the release of a contact whose
    // action no longer exists.
    input.FingerUp(1, {7, 7});
    driver.Frame();
}

namespace {
// One row of the press table: the interaction text for the binding and the phases expected in the
// press frame and in the release frame.
struct PressCase {
    const char* interactions;
    std::vector<std::string> onPress;
    std::vector<std::string> onRelease;
};
// Unlike the fixture above, this one does not derive from FreshEngineTest, so the test body resets
// the engine itself.
class PressBehaviours : public ::testing::TestWithParam<PressCase> {};
}  // namespace

TEST_P(PressBehaviours, FollowTheBehaviourParameter) {
    Engine::Get().Reset();
    const PressCase& pc = GetParam();
    // Built through the API instead of JSON, which covers AddActionMap, AddAction and AddBinding.
    InputActionAsset asset("keys");
    InputActionMap& map = asset.AddActionMap("Keys");
    InputAction& jump = map.AddAction("Jump", InputActionType::Button, "Button");
    InputBinding b;
    b.path = "<Keyboard>/space";
    // The binding finds its action by name, so this text must match the name given to AddAction.
    b.action = "Jump";
    // The interaction sits on the binding and not on the action; the touch map above uses both
    // places.
    b.interactions = pc.interactions;
    ASSERT_TRUE(map.AddBinding(b));
    std::vector<std::string> phases;
    auto rec = [&](const InputAction::CallbackContext& c) {
        phases.push_back(InputActionPhaseName(c.phase));
        // The context names an interaction only when one is involved, so an empty name is accepted
        // and any other name must be Press.
        if (!c.interaction.empty()) {
            EXPECT_EQ(c.interaction, "Press");
        }
    };
    jump.started.Subscribe(rec);
    jump.performed.Subscribe(rec);
    jump.canceled.Subscribe(rec);
    asset.Enable();
    HeadlessDriver driver;
    InputSystem::Get().KeyDown("space");
    driver.Frame();
    EXPECT_EQ(phases, pc.onPress);
    // Cleared between the two halves so that the release is judged alone and not together with the
    // phases of the press.
    phases.clear();
    InputSystem::Get().KeyUp("space");
    driver.Frame();
    EXPECT_EQ(phases, pc.onRelease);
}

// No interaction, plain Press and behavior 0 act alike: performed on press, canceled on release.
// Behavior 1 holds performed back until release, and behavior 2 performs at both ends. In those
// two cases the release gives Performed in place of Canceled.
INSTANTIATE_TEST_SUITE_P(
    Interactions, PressBehaviours,
    ::testing::Values(PressCase{"", {"Started", "Performed"}, {"Canceled"}},
                      PressCase{"Press", {"Started", "Performed"}, {"Canceled"}},
                      PressCase{"Press(behavior=0)", {"Started", "Performed"}, {"Canceled"}},
                      PressCase{"Press(behavior=1)", {"Started"}, {"Performed"}},
                      PressCase{"Press(behavior=2)", {"Started", "Performed"}, {"Performed"}}));

// Each broken text must yield no asset at all and an error that names the source and the place of
// the fault.
TEST(InputActionDefinition, BadDefinitionsAreReportedWithWhereAndWhy) {
    Engine::Get().Reset();
    Log::Clear();
    struct Case {
        const char* json;
        // Only a part of the logged text, so the wording around it may change without breaking the
        // test.
        const char* message;
    };
    // Where a fault lies inside a map, the message leads to it by index and, if known, by name, as
    // in "map 0 ('M'), action 0 ('A')". The cases run from unreadable text through a wrong top
    // level to single fields of the wrong type.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[1,2]", "the top level must be an object"},
        {R"({"maps": [{"actions": []}]})", "map 0: missing \"name\""},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Sometimes"}]}]})",
         "map 0 ('M'), action 0 ('A'): \"type\" must be Value, Button or PassThrough"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A"}, {"name": "A"}]}]})", "a second action named 'A'"},
        {R"({"maps": [{"name": "M", "bindings": [{"path": 5}]}]})", "binding 0: \"path\" must be a string"},
        {R"({"maps": [{"name": "M", "actions": [{"name": "A", "initialStateCheck": "yes"}]}]})", "must be true or false"},
        {R"({"maps": {}})", "\"maps\" must be a list"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error left by an earlier text cannot satisfy the
        // checks of a later one.
        Log::Clear();
        // The second argument is repeated as it stands in the message, which is why it carries its
        // own quotes.
        EXPECT_EQ(InputActionAsset::FromJson(c.json, "'bad.json'"), nullptr) << c.json;
        EXPECT_TRUE(Log::Contains("Input action definition 'bad.json'", LogLevel::Error)) << c.json;
        EXPECT_TRUE(Log::Contains(c.message, LogLevel::Error)) << c.json << " -> " << Log::Entries().back().message;
    }
}

// In contrast to a malformed text, a binding that cannot be used costs only itself: the asset
// still loads and the remaining bindings work.
TEST(InputActionDefinition, UnusableBindingsAreSkippedWithAWarning) {
    Engine::Get().Reset();
    Log::Clear();
    // The raw string needs the delimiter J because the processors text ends in a parenthesis
    // followed by a quote, which would close a plain raw string early.
    auto asset = InputActionAsset::FromJson(R"J({"maps": [{"name": "M",
        "actions": [{"name": "Aim", "type": "Value", "expectedControlType": "Vector2", "processors": "scaleVector2(x=2,y=0.5)"},
                    {"name": "Fire", "type": "Button", "expectedControlType": "Button"}],
        "bindings": [{"path": "<Mouse>/position", "action": "Aim"},
                     {"path": "<Mouse>/leftButton", "action": "Aim"},
                     {"path": "<Keyboard>/space", "action": "Missing"},
                     {"path": "<Keyboard>/f", "action": "Fire", "interactions": "Hold"},
                     {"path": "<Gamepad>/buttonSouth", "action": "Fire"},
                     {"path": "<Touchscreen>/touch*/press", "action": "Fire"}]}]})J",
                                            "'game.json'");
    ASSERT_TRUE(asset);
    asset->Enable();
    // All warnings are looked for after Enable, so the test does not depend on whether loading or
    // enabling writes them.
    EXPECT_TRUE(Log::Contains("names no action of the map ('Missing')", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("control /Mouse/leftButton is a Button, the action expects Vector2; skipped", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("unknown interaction 'Hold', ignored", LogLevel::Warning));
    InputAction* fire = asset->FindAction("Fire");
    // Only the interaction 'Hold' is dropped, not its binding, so the f key still counts. The
    // wildcard touch* adds one press control for each of the ten slots: 1 + 10 = 11.
    EXPECT_EQ(fire->controls().size(), 11u) << "f and the ten touch slots; no gamepad";

    HeadlessDriver driver;
    InputSystem::Get().MouseMove({100, 100});
    driver.Frame();
    // scaleVector2 multiplies each axis by its own factor: 100 * 2 = 200 and 100 * 0.5 = 50.
    EXPECT_EQ(asset->FindAction("Aim")->ReadValue<glm::vec2>(), glm::vec2(200, 50)) << "processors apply";

    // Any slot would do here, because the wildcard binding covers the press of all of them.
    InputSystem::Get().FingerDown(3, {1, 1});
    driver.Frame();
    EXPECT_TRUE(fire->IsPressed());
}

TEST(InputActionDefinition, CompositesCombineTheirParts) {
    Engine::Get().Reset();
    Log::Clear();
    // A composite entry comes first and its parts follow it. The parts of QE name no action, so
    // they belong to Turn only by standing after that composite.
    auto asset = InputActionAsset::FromJson(R"J({"maps": [{"name": "Camera",
        "actions": [{"name": "Move", "type": "Value", "expectedControlType": "Vector2"},
                    {"name": "Turn", "type": "Value", "expectedControlType": "Axis"}],
        "bindings": [{"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
                     {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
                     {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
                     {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
                     {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true},
                     {"name": "QE", "path": "1DAxis", "action": "Turn", "isComposite": true},
                     {"name": "negative", "path": "<Keyboard>/q", "isPartOfComposite": true},
                     {"name": "positive", "path": "<Keyboard>/e", "isPartOfComposite": true},
                     {"name": "sideways", "path": "<Keyboard>/x", "isPartOfComposite": true}]}]})J",
                                            "'camera.json'");
    ASSERT_TRUE(asset);
    asset->Enable();
    // The unknown part is dropped with a warning, and the tests of q and e below show that the
    // rest of the axis still works.
    EXPECT_TRUE(Log::Contains("'sideways' is no part of 1DAxis, ignored", LogLevel::Warning));
    InputAction* move = asset->FindAction("Move");
    InputAction* turn = asset->FindAction("Turn");
    std::vector<std::string> phases;
    auto rec = [&](const InputAction::CallbackContext& c) { phases.push_back(InputActionPhaseName(c.phase)); };
    move->started.Subscribe(rec);
    move->performed.Subscribe(rec);
    move->canceled.Subscribe(rec);

    HeadlessDriver driver;
    InputSystem& input = InputSystem::Get();
    input.KeyDown("w");
    driver.Frame();
    EXPECT_EQ(move->ReadValue<glm::vec2>(), glm::vec2(0, 1));
    input.KeyDown("d");
    driver.Frame();
    // Up and right add to (1, 1), whose length is the square root of 2. Scaled to length 1, each
    // axis becomes about 0.7071.
    EXPECT_NEAR(move->ReadValue<glm::vec2>().x, std::sqrt(0.5f), 1e-6) << "normalized diagonal";
    EXPECT_NEAR(move->ReadValue<glm::vec2>().y, std::sqrt(0.5f), 1e-6);
    input.KeyUp("w");
    driver.Frame();
    EXPECT_EQ(move->ReadValue<glm::vec2>(), glm::vec2(1, 0));
    input.KeyUp("d");
    driver.Frame();
    // W starts and performs, D changes the value and performs again, and so does letting W go.
    // Letting D go brings the value to zero and cancels. Changing keys in between must not start
    // the action anew.
    EXPECT_EQ(phases, (std::vector<std::string>{"Started", "Performed", "Performed", "Performed", "Canceled"}));

    input.KeyDown("q");
    driver.Frame();
    EXPECT_FLOAT_EQ(turn->ReadValue<float>(), -1.0f);
    input.KeyDown("e");
    driver.Frame();
    // Both parts held give -1 + 1 = 0, so neither key wins over the other.
    EXPECT_FLOAT_EQ(turn->ReadValue<float>(), 0.0f);
}

// The action must stay pressed while at least one of its controls is held, however the sources
// overlap.
TEST_F(InputActions, TheStrongestControlDrivesAButtonActionWithSeveralBindings) {
    Watch("TouchPress", "TouchPosition");
    input.MouseButtonDown(MouseButton::Left, {10, 10});
    driver.Frame();
    input.FingerDown(1, {500, 500});  // a second source while the first holds the action
    driver.Frame();
    input.MouseButtonUp(MouseButton::Left, {10, 10});
    driver.Frame();
    // These two records cover the whole test so far: the finger joining added no second start, and
    // the mouse leaving caused no cancel.
    EXPECT_EQ(Phases("TouchPress"), (std::vector<std::string>{"Started", "Performed"}))
        << "the mouse let go, the finger still holds it";
    EXPECT_TRUE(Action("TouchPress").IsPressed());
    input.FingerUp(1, {500, 500});
    driver.Frame();
    EXPECT_EQ(Phases("TouchPress"), (std::vector<std::string>{"Started", "Performed", "Canceled"}));
}

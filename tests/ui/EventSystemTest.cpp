/*
 * Sends mouse and finger input to UI elements and checks who hears which event and in what order.
 * Record attaches a listener that writes "name:Event" to the fixture's log; a test gives input,
 * steps a frame and compares the whole log, so an unexpected extra event fails as well. The
 * pointer keeps its place between steps, which is why a later click can begin with an Exit from
 * the element before. Other tests ask the UI system for ray hits directly, or ask the event system
 * whether a pointer is over a widget.
 */
#include "UiFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/input/InputActionAsset.h"
#include "platform/ui/CanvasGroup.h"

using namespace uitest;

using Log_ = std::vector<std::string>;

TEST_F(UiTest, PressGoesToTheTopmostTargetAndClickNeedsUpOnTheSameObject) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Record(Panel(low, "under", {0, 0, 400, 400})->gameObject());
    Record(Panel(low, "sibling", {100, 100, 100, 100})->gameObject());  // later sibling: drawn over "under"
    Record(Panel(high, "popup", {300, 300, 100, 100})->gameObject());   // higher sorting order: over all of low

    // The point lies in both "under" and "sibling", and the later sibling wins. The second click
    // at (350, 350) lies in "under" and "popup", where the canvas order decides.
    Click({150, 150});
    EXPECT_EQ(log, (Log_{"sibling:Enter", "sibling:Down", "sibling:Up", "sibling:Click"})) << "the element beneath hears nothing";
    log.clear();
    Click({350, 350});
    EXPECT_EQ(log, (Log_{"sibling:Exit", "popup:Enter", "popup:Down", "popup:Up", "popup:Click"}));

    // Down on one object, up on another: up to the pressed one, no click.
    log.clear();
    input().MouseButtonDown(MouseButton::Left, {50, 50});
    input().MouseButtonUp(MouseButton::Left, {150, 150});
    driver.Frame();
    // For one move, Exit and Enter come before the drag events. The release then goes to "under",
    // which took the press, followed by EndDrag. "sibling" sees only the pointer entering it.
    EXPECT_EQ(log, (Log_{"popup:Exit", "under:Enter", "under:Down", "under:Exit", "sibling:Enter", "under:BeginDrag",
                         "under:Drag", "under:Up", "under:EndDrag"}));
}

TEST_F(UiTest, HandlersAboveTheHitElementReceiveItsEventsAndEnterExitFollowTheHierarchy) {
    Canvas* canvas = MakeCanvas();
    Image* card = Panel(canvas, "card", {100, 100, 300, 300});
    Record(card->gameObject());
    GameObject* icon = Element(card->rectTransform(), "icon", {0.5f, 0.5f}, {0, 0}, {50, 50});
    icon->AddComponent<Image>();  // a graphic without handlers: the card handles for it
    GameObject* badge = Element(card->rectTransform(), "badge", {1, 1}, {0, 0}, {40, 40});
    // The badge needs both parts: the recorder to hear events and the image to be something a ray
    // can hit.
    Record(badge)->gameObject()->AddComponent<Image>();

    input().MouseMove({250, 250});  // over the icon
    driver.Frame();
    EXPECT_EQ(log, (Log_{"card:Enter"}));
    // The badge is centred on the card's corner, so half of it sticks out. What keeps the card
    // entered is that the badge is its child, not where the pointer is.
    input().MouseMove({400, 400});  // onto the badge, still inside the card
    driver.Frame();
    EXPECT_EQ(log, (Log_{"card:Enter", "badge:Enter"})) << "moving within the card does not exit it";
    input().MouseMove({600, 600});
    driver.Frame();
    // Leaving runs from the child up to the parent, the reverse of entering.
    EXPECT_EQ(log, (Log_{"card:Enter", "badge:Enter", "badge:Exit", "card:Exit"}));
    log.clear();
    Click({250, 250});
    EXPECT_EQ(log, (Log_{"card:Enter", "card:Down", "card:Up", "card:Click"}));
}

TEST_F(UiTest, RaysPassThroughNonTargetsAndGroupsThatDoNotBlock) {
    Canvas* canvas = MakeCanvas();
    Record(Panel(canvas, "back", {0, 0, 500, 500})->gameObject());
    Image* glass = Panel(canvas, "glass", {0, 0, 500, 500});
    Record(glass->gameObject());
    glass->raycastTarget = false;
    Image* overlay = Panel(canvas, "overlay", {0, 0, 500, 500});
    Record(overlay->gameObject());
    CanvasGroup* group = overlay->gameObject()->AddComponent<CanvasGroup>();

    group->alpha = 0.0f;  // invisible but still blocking, as a group does until it stops blocking rays
    EXPECT_EQ(UiSystem::Get().Raycast({10, 10}).gameObject.get(), overlay->gameObject());
    group->blocksRaycasts = false;
    // Child 0 is "back", the first panel made. The ray passes the overlay because of its group and
    // the glass because it is no raycast target, so "back" is also the only entry in RaycastAll.
    EXPECT_EQ(UiSystem::Get().Raycast({10, 10}).gameObject.get(), canvas->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(UiSystem::Get().RaycastAll({10, 10}).size(), 1u);

    // A child group that ignores its parents blocks again.
    GameObject* inner = Element(overlay->rectTransform(), "inner", {0.5f, 0.5f}, {0, 0}, {100, 100});
    inner->AddComponent<Image>();
    // The image sits at the centre, where the ray goes, but it inherits the non-blocking state of
    // the overlay's group. Only its own group with ignoreParentGroups makes it a target.
    EXPECT_NE(UiSystem::Get().Raycast({250, 250}).gameObject.get(), inner);
    inner->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(UiSystem::Get().Raycast({250, 250}).gameObject.get(), inner);

    // Inactive elements and disabled images are not hit.
    inner->SetActive(false);
    overlay->gameObject()->SetActive(false);
    // With "back" disabled and the overlay inactive, only the glass covers this point, and it is
    // still no target. The result must then be an invalid hit.
    canvas->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->SetEnabled(false);
    EXPECT_FALSE(UiSystem::Get().Raycast({10, 10}).isValid());
}

TEST_F(UiTest, NonInteractableButtonsBlockButDoNotClick) {
    Canvas* canvas = MakeCanvas();
    Record(Panel(canvas, "board", {0, 0, 1280, 720})->gameObject());
    Image* image = Panel(canvas, "button", {100, 100, 200, 80});
    Button* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    Click({200, 140});
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Click({200, 140});
    EXPECT_EQ(clicks, 1);
    // The log is never cleared in this test, so this covers the enabled click and the disabled one
    // alike.
    EXPECT_TRUE(std::find(log.begin(), log.end(), "board:Down") == log.end()) << "the button still stops the ray";

    button->interactable = true;
    // The group is put on the canvas, above the button, to show that its setting reaches down
    // through the hierarchy while the button's own flag is true.
    CanvasGroup* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click({200, 140});
    EXPECT_EQ(clicks, 1) << "a group that is not interactable disables the buttons below it";
    group->interactable = true;
    // Clicks from code without any pointer. The group was enabled again first, so the count goes
    // from 1 to 2.
    button->Press();
    EXPECT_EQ(clicks, 2);
    input().MouseButtonDown(MouseButton::Right, {200, 140});
    input().MouseButtonUp(MouseButton::Right, {200, 140});
    driver.Frame();
    EXPECT_EQ(clicks, 2) << "the right button does not click";
}

TEST_F(UiTest, PointerOverAWidgetForMouseAndTouch) {
    Canvas* canvas = MakeCanvas();
    Panel(canvas, "panel", {0, 0, 200, 200});
    EventSystem* es = EventSystem::current();
    EXPECT_FALSE(es->IsPointerOverGameObject()) << "no pointer yet";
    input().MouseMove({100, 100});
    driver.Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    input().MouseMove({500, 100});
    driver.Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject());

    // A touch: over the panel while down and through the frame it lifts, then no pointer.
    std::vector<bool> seen;
    // Asks the question inside each input event and not once per frame. The answers for down, move
    // and up are true, false, false, so the pointer position is already updated when subscribers
    // are called.
    auto token = input().onPointerInput.Subscribe([&](const PointerInput&) { seen.push_back(es->IsPointerOverGameObject()); });
    input().FingerDown(1, {50, 50});
    driver.Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    input().FingerMove(1, {600, 50});
    input().FingerUp(1, {600, 50});
    driver.Frame();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    // The callback refers to locals of this test, and the next finger's events should not add to
    // the list.
    input().onPointerInput.Unsubscribe(token);
    input().FingerDown(2, {60, 60});
    // Down and up fall into the same frame. The finger still counts as a pointer until that frame
    // is over, so code that asks later in the frame gets a proper answer.
    input().FingerUp(2, {60, 60});
    driver.Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject()) << "the frame of the release";
    driver.Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject()) << "a lifted finger is no pointer";
    EXPECT_TRUE(es->IsPointerOverGameObject(-1) == false);
}

TEST_F(UiTest, DragStartsBeyondTheThresholdAndEndsOnRelease) {
    Canvas* canvas = MakeCanvas();
    Record(Panel(canvas, "zone", {0, 0, 200, 200})->gameObject());
    input().FingerDown(1, {100, 100});
    input().FingerMove(1, {109, 100});
    driver.Frame();
    EXPECT_EQ(log, (Log_{"zone:Enter", "zone:Down"})) << "9 px is not a drag";
    // Measured from the press at x = 100: 9 px stays a press, 10 px begins the drag, so the limit
    // itself counts as a drag.
    input().FingerMove(1, {110, 100});
    input().FingerMove(1, {300, 100});  // out of the zone, still dragging
    input().FingerUp(1, {300, 100});
    driver.Frame();
    // The dragged zone gets its second Drag even after the Exit, because drag events follow the
    // pressed object and not the one under the pointer.
    EXPECT_EQ(log, (Log_{"zone:Enter", "zone:Down", "zone:BeginDrag", "zone:Drag", "zone:Exit", "zone:Drag", "zone:Up",
                         "zone:EndDrag"}))
        << "up goes to the pressed object wherever the pointer is; no click off it";
}

TEST_F(UiTest, ElementsAppearingUnderAStillMouseAreEntered) {
    Canvas* canvas = MakeCanvas();
    input().MouseMove({100, 100});
    driver.Frame();
    Image* panel = Panel(canvas, "late", {0, 0, 200, 200});
    Record(panel->gameObject());
    // No input arrives in this frame. The Enter can only come from the event system casting its
    // ray again at the last mouse position.
    driver.Frame();
    EXPECT_EQ(log, (Log_{"late:Enter"}));
    panel->gameObject()->SetActive(false);
    driver.Frame();
    EXPECT_EQ(log, (Log_{"late:Enter"})) << "an inactive object hears nothing";
    // No Exit is sent to the inactive panel, yet the hover state is dropped, so the pointer does
    // not stay stuck over a widget that is gone.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(UiTest, ActionCallbacksSeeThePointerOverWidgetsWhereTheTouchIs) {
    Canvas* canvas = MakeCanvas();
    Panel(canvas, "button", {0, 0, 100, 100});
    InputActionAsset asset;
    InputActionMap& map = asset.AddActionMap("Touch");
    InputAction& contact = map.AddAction("Contact", InputActionType::PassThrough, "Button", "", "Press");
    InputBinding touch;
    touch.path = "<Touchscreen>/primaryTouch/press";
    touch.action = "Contact";
    map.AddBinding(touch);
    // Copies the action name along with the rest, so touch and mouse drive the same action and
    // only the path differs.
    InputBinding mouse = touch;
    mouse.path = "<Mouse>/leftButton";
    map.AddBinding(mouse);
    std::vector<std::string> seen;
    // Writes down the phase together with the pointer state at the moment of the callback. This is
    // the question a game asks in order to ignore touches that belong to the UI.
    auto note = [&](const InputAction::CallbackContext& c) {
        seen.push_back(std::string(InputActionPhaseName(c.phase)) + (EventSystem::current()->IsPointerOverGameObject() ? " over" : " off"));
    };
    contact.started.Subscribe(note);
    contact.canceled.Subscribe(note);
    asset.Enable();

    // Four events at different places in a single frame. Each callback has to see the position of
    // its own event: finger 1 starts over the button and ends off it, finger 2 the other way
    // round.
    input().FingerDown(1, {50, 50});
    input().FingerUp(1, {300, 300});
    input().FingerDown(2, {300, 300});
    input().FingerUp(2, {60, 60});
    driver.Frame();
    input().MouseMove({500, 500});
    // The press carries its own position. The move just before it ended off the button, so
    // "Started over" shows that the position of the press is the one used.
    input().MouseButtonDown(MouseButton::Left, {40, 40});
    driver.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"Started over", "Canceled off", "Started off", "Canceled over", "Started over"}));
}

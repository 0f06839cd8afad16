/*
 * Shared ground for the UI tests: a fixture with a fixed screen size, builders for canvases and
 * elements, and a component that records pointer events. A test builds its tree with the builders,
 * feeds mouse input to the input system and runs frames through the driver, after which it checks
 * the widgets or the log. Screen size is static state, so it is set before each test and put back
 * after it.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

using namespace hexmoor::platform;

// Writes every pointer event it receives as "name:Event" into a shared log.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned: it points at a vector that has to outlive this component. While it is null,
    // events are dropped silently.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

class UiTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // Expected rectangles in the tests are worked out for 1280 by 720, so a change here shifts
        // their numbers.
        Screen::width = 1280;
        Screen::height = 720;
    }
    void TearDown() override {
        // Tests write to these statics directly, and the values would otherwise carry over into
        // whatever runs next in the process.
        Screen::width = 1280;
        Screen::height = 720;
        FreshEngineTest::TearDown();
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // A child element anchored at a point of its parent, with its pivot in the middle.
    GameObject* Element(Component* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        GameObject* go = GameObject::Create(name);
        // The parent is set before the layout is placed, because the anchor is a fraction of the
        // parent's rectangle.
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<RectTransform>()->Place(anchor, position, size);
        return go;
    }
    // Takes left, bottom, width and height and turns them into a centre, as Element puts the pivot
    // in the middle: {100, 100, 200, 80} is placed at (200, 140). The numbers are screen pixels
    // only if the parent's bottom-left corner is the screen's and the canvas scale is 1.
    Image* Panel(Component* parent, const std::string& name, glm::vec4 screenRect) {
        GameObject* go = Element(parent, name, {0, 0}, {screenRect.x + screenRect.z / 2, screenRect.y + screenRect.w / 2},
                                 {screenRect.z, screenRect.w});
        return go->AddComponent<Image>();
    }
    Recorder* Record(GameObject* go) {
        Recorder* r = go->AddComponent<Recorder>();
        // Recorders made here share one log, so the order of events between different objects can
        // be checked too.
        r->log = &log;
        return r;
    }
    void Click(glm::vec2 at) {
        // Press and release are both handed in before the single frame, so one call completes a
        // click.
        input().MouseButtonDown(MouseButton::Left, at);
        input().MouseButtonUp(MouseButton::Left, at);
        driver.Frame();
    }
    InputSystem& input() { return InputSystem::Get(); }

    std::vector<std::string> log;
    HeadlessDriver driver;
};

}  // namespace uitest

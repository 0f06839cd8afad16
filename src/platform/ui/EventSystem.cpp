/*
 * Turns raw pointer input into calls on handler components. Process finds or creates the
 * PointerEventData kept per pointer id in pointers_, updates its position, raycasts under it and
 * passes the record to HandleEnterExit, Press, Drag or Release. Those three press steps share the
 * record: Press picks the objects that take the press and the drag, Drag may take the press away
 * again, and Release ends both. UpdateHover repeats the raycast for pointers that got no input.
 * The record outlives single events, so handlers and later steps see what earlier ones left in it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/UiSystem.h"

namespace hexmoor::platform {

namespace {
constexpr double kDoubleClickSeconds = 0.3;
// The mouse has one record per button, so presses, drags and click counts of different buttons
// stay apart.
constexpr int kMouseIds[] = {PointerInput::kMouseLeftId, PointerInput::kMouseRightId, PointerInput::kMouseMiddleId};

// The nearest object that is an ancestor of both, or one of the two itself. Null when either is
// null or they sit in separate trees; walks that stop at the root then run to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::current() { return &UiSystem::Get().eventSystem(); }

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPosition) const {
    return UiSystem::Get().RaycastAll(screenPosition);
}

bool EventSystem::OverAt(glm::vec2 position) const { return UiSystem::Get().Raycast(position).isValid(); }

// Raycasts afresh instead of reading the stored result, so the answer fits the interface as it is
// now. During Process the event being handled decides the position.
bool EventSystem::IsPointerOverGameObject() const {
    if (dispatching_) return OverAt(dispatching_->position);
    const InputSystem& input = InputSystem::Get();
    if (!input.hasPointer()) return false;
    return OverAt(input.lastPointer().position);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (dispatching_ && dispatching_->pointerId == pointerId) return OverAt(dispatching_->position);
    // A negative id reads the mouse device directly, so it works before the mouse has a record.
    if (pointerId < 0) return OverAt(InputSystem::Get().mouse().position.ReadValue());
    const PointerEventData* data = pointer(pointerId);
    return data && OverAt(data->position);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Forgets the pointers without sending exit, up or end-drag events.
void EventSystem::Reset() {
    pointers_.clear();
    dispatching_ = nullptr;
}

// A new record starts at the input's own position, so the Move that follows yields a zero delta
// and not a jump from the origin. Existing records are returned unchanged.
PointerEventData& EventSystem::Data(const PointerInput& input) {
    auto [it, added] = pointers_.try_emplace(input.pointerId);
    PointerEventData& d = it->second;
    if (added) {
        d.pointerId = input.pointerId;
        d.isTouch = input.isTouch;
        d.button = input.button;
        d.position = input.position;
    }
    return d;
}

void EventSystem::Move(PointerEventData& data, glm::vec2 to) {
    // Must come before the position is overwritten: from (100, 50) to (104, 47) the delta is (4,
    // -3).
    data.delta = to - data.position;
    data.position = to;
}

void EventSystem::Process(const PointerInput& input) {
    // A handler may cause another Process call. Keeping the outer input and putting it back at the
    // end lets position queries in the outer event go on using the right one. The pointer refers
    // to the caller's input and holds for the length of the call.
    const PointerInput* outer = dispatching_;
    dispatching_ = &input;
    switch (input.type) {
        case PointerInput::Type::Move:
            if (!input.isTouch) {
                for (int id : kMouseIds) {
                    // The copy carries the button's id, so Data finds or creates that button's
                    // record. The button field copied along is set again when the button goes
                    // down.
                    PointerInput as = input;
                    as.pointerId = id;
                    Move(Data(as), input.position);
                }
                // The left button's record carries the hover for the whole mouse; otherwise an
                // element would hear one enter per button.
                PointerEventData& hover = pointers_[PointerInput::kMouseLeftId];
                hover.pointerCurrentRaycast = UiSystem::Get().Raycast(input.position);
                HandleEnterExit(hover, hover.pointerCurrentRaycast.gameObject.get());
                for (int id : kMouseIds)
                    if (pointers_[id].pressed) Drag(pointers_[id]);
            } else if (PointerEventData* d = pointers_.count(input.pointerId) ? &pointers_[input.pointerId] : nullptr) {
                // A touch without a record, one that is not down, has its moves ignored.
                Move(*d, input.position);
                d->pointerCurrentRaycast = UiSystem::Get().Raycast(input.position);
                HandleEnterExit(*d, d->pointerCurrentRaycast.gameObject.get());
                Drag(*d);
            }
            break;
        case PointerInput::Type::Down: {
            PointerEventData& d = Data(input);
            d.button = input.button;
            Move(d, input.position);
            // The press itself is not movement, even if the pointer arrived at a new place with
            // it.
            d.delta = glm::vec2(0.0f);
            d.pointerCurrentRaycast = UiSystem::Get().Raycast(input.position);
            // A touch hovers nothing before it lands, so its enter comes here, ahead of the down.
            // The mouse gets its enter from moves and UpdateHover.
            if (input.isTouch) HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
            Press(d);
            break;
        }
        case PointerInput::Type::Up:
        case PointerInput::Type::Cancel: {
            auto it = pointers_.find(input.pointerId);
            if (it == pointers_.end()) break;
            PointerEventData& d = it->second;
            Move(d, input.position);
            d.pointerCurrentRaycast = UiSystem::Get().Raycast(input.position);
            // A cancel still delivers up and end-drag, so handlers can leave their pressed state,
            // but no click or drop.
            Release(d, input.type == PointerInput::Type::Up);
            if (input.isTouch) {
                // A lifted finger is over nothing any more.
                HandleEnterExit(d, nullptr);
                // Mouse records stay, as their hover and click count go on after the button is up.
                pointers_.erase(input.pointerId);
            }
            break;
        }
    }
    dispatching_ = outer;
}

void EventSystem::UpdateHover() {
    // Elements appear, move and vanish under a pointer that stays still.
    auto it = pointers_.find(PointerInput::kMouseLeftId);
    if (it != pointers_.end()) {
        it->second.pointerCurrentRaycast = UiSystem::Get().Raycast(it->second.position);
        HandleEnterExit(it->second, it->second.pointerCurrentRaycast.gameObject.get());
    }
    for (auto& [id, d] : pointers_) {
        if (!d.isTouch) continue;
        d.pointerCurrentRaycast = UiSystem::Get().Raycast(d.position);
        HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
    }
}

// Sends exits and enters for the difference between the old and the new chain of ancestors. With
// both ends null it still runs the first branch, so ancestors left in hovered hear their exit when
// pointerEnter has become empty.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* target) {
    GameObject* current = data.pointerEnter.get();
    if (current == target && target) return;
    if (!target || !current) {
        // Leaving everything: every element still hovered hears the exit, innermost first.
        auto hovered = std::move(data.hovered);
        data.hovered.clear();
        for (auto h = hovered.rbegin(); h != hovered.rend(); ++h)
            if (GameObject* go = h->get())
                ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.pointerEnter.Reset();
        if (!target) return;
        current = nullptr;
    }
    // Shared ancestors hear nothing. Going from C in A/B/C to D in A/D, the root is A: C and B
    // exit, D enters. Going from a parent to its child, the parent is the root and just the child
    // enters.
    GameObject* root = CommonRoot(current, target);
    if (current) {
        for (Transform* t = current->transform(); t && t->gameObject() != root; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            std::erase_if(data.hovered, [go](const Ref<GameObject>& r) { return r.get() == go || !r; });
        }
    }
    // Set before the enter handlers run, so they already see the new element.
    data.pointerEnter = target;
    // The chain is collected first, so a handler that reparents an object does not change who is
    // entered.
    std::vector<GameObject*> entering;
    for (Transform* t = target->transform(); t && t->gameObject() != root; t = t->parent()) entering.push_back(t->gameObject());
    for (GameObject* go : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.push_back(go);
    }
}

// The flags are reset before OnPointerDown, so a handler can still clear eligibleForClick. The
// click count is updated after it.
void EventSystem::Press(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that only handles clicks still takes the press, so that its click can follow.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const double now = Time::unscaledTime;
    // Time runs from press to press on the same object. Presses at 1.0, 1.2 and 1.6 s count 1, 2
    // and 1, as the last gap of 0.4 s is too long.
    if (pressed && pressed == data.lastPress.get() && now - data.clickTime < kDoubleClickSeconds) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.lastPress = pressed;
    data.rawPointerPress = over;
    // Looked up apart from the press, so a list can take the drag while a button inside it takes
    // the press. The handler called next may clear useDragThreshold to let the drag begin with the
    // first move.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// The order matters to handlers: up, click, drop, end-drag. Without a press under way nothing is
// sent.
void EventSystem::Release(PointerEventData& data, bool allowClick) {
    if (!data.pressed) return;
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    GameObject* pressed = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Searched upwards from the element under the release, so pressing a button's label and
    // releasing on its icon still clicks. If the object that took the down is not the click
    // handler found here, there is no click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (allowClick && pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (allowClick && data.pointerDrag && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
    // The press is over before OnEndDrag runs, while dragging and pointerDrag stay set until after
    // it, so the handler can still read them.
    data.pressed = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.Reset();
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* target = data.pointerDrag.get();
    if (!data.pressed || !target) return;
    if (!data.dragging) {
        // Measured from where the press began, not per move. Squares are compared to avoid a root:
        // with a threshold of 10, a move of (6, 8) gives 100 and starts the drag, (6, 7) gives 85
        // and does not.
        const glm::vec2 moved = data.position - data.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag taken by another object (a list under a button) ends the press without a click.
    if (data.pointerPress && data.pointerPress.get() != target) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Emptied so that Release sends no second up to this object.
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

}  // namespace hexmoor::platform

/*
 * Collects raw input in a queue and replays it once a frame. The InputSink calls append to queue_;
 * Update, which Get hooks into the engine's input phase, takes the queue and passes each event to
 * Apply. For a pointer event Apply changes the device, records the pointer with Track, calls
 * Dispatch for the action maps and then raises onPointerInput. Keep that order: map callbacks may
 * read lastPointer(), and interface handlers may read action values.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputActionMap.h"

namespace hexmoor::platform {

InputSystem& InputSystem::Existing() {
    // Never destroyed: action assets owned by engine objects may unregister during static teardown.
    static InputSystem* instance = new InputSystem();
    return *instance;
}

InputSystem& InputSystem::Get() {
    InputSystem& instance = Existing();
    instance.EnsureHooked();
    return instance;
}

// A hookId_ of 0 means not hooked yet. A nonzero id the engine no longer knows means its hooks
// were dropped, so the old runtime state goes before a new hook is added. The check runs on each
// Get, so a reset is noticed at the next Get rather than when it happens. Capturing this is sound
// because the instance is not destroyed.
void InputSystem::EnsureHooked() {
    Engine& engine = Engine::Get();
    if (hookId_ != 0 && engine.HasHook(hookId_)) return;
    if (hookId_ != 0) ResetRuntime();  // the engine was reset since
    hookId_ = engine.AddHook(Engine::Phase::Input, [this] { Update(); });
}

// Registered maps stay registered; only their state is reset. The generation is bumped before the
// maps are visited, and onReset comes last, so its listeners find devices, pointer and maps
// already at rest.
void InputSystem::ResetRuntime() {
    queue_.clear();
    pendingChecks_.clear();
    for (InputDevice* d : devices()) d->ResetState();
    ++deviceGeneration_;
    hasPointer_ = false;
    lastPointer_ = PointerInput{};
    // The copy keeps this loop valid if maps_ changes while a map resets.
    auto maps = maps_;
    for (InputActionMap* m : maps) m->ResetStateSilently();
    onReset.Invoke();
}

void InputSystem::Push(Queued e) { queue_.push_back(std::move(e)); }

namespace {
// Q is a template parameter because Queued is a private nested type: this free function cannot
// name it, but the member functions may pass it in.
template <class Q, class K>
Q Make(K kind, MouseButton button = MouseButton::Left, glm::vec2 at = {}, int64_t finger = 0, float pressure = 1.0f) {
    Q e{};
    e.kind = kind;
    e.button = button;
    e.position = at;
    e.finger = finger;
    e.pressure = pressure;
    return e;
}
}  // namespace

void InputSystem::MouseButtonDown(MouseButton button, glm::vec2 position) {
    Push(Make<Queued>(Queued::Kind::MouseDown, button, position));
}
void InputSystem::MouseButtonUp(MouseButton button, glm::vec2 position) {
    Push(Make<Queued>(Queued::Kind::MouseUp, button, position));
}
void InputSystem::MouseMove(glm::vec2 position) { Push(Make<Queued>(Queued::Kind::MouseMove, MouseButton::Left, position)); }
// The wheel steps travel in the position field, where Apply reads them back.
void InputSystem::MouseWheel(glm::vec2 delta) { Push(Make<Queued>(Queued::Kind::Wheel, MouseButton::Left, delta)); }
void InputSystem::KeyDown(std::string_view key) {
    Queued e = Make<Queued>(Queued::Kind::KeyDown);
    // The text is copied into the event, so the caller's buffer need not live until the next
    // frame.
    e.key = key;
    Push(std::move(e));
}
void InputSystem::KeyUp(std::string_view key) {
    Queued e = Make<Queued>(Queued::Kind::KeyUp);
    e.key = key;
    Push(std::move(e));
}
void InputSystem::FingerDown(int64_t fingerId, glm::vec2 position, float pressure) {
    Push(Make<Queued>(Queued::Kind::FingerDown, MouseButton::Left, position, fingerId, pressure));
}
void InputSystem::FingerMove(int64_t fingerId, glm::vec2 position, float pressure) {
    Push(Make<Queued>(Queued::Kind::FingerMove, MouseButton::Left, position, fingerId, pressure));
}
void InputSystem::FingerUp(int64_t fingerId, glm::vec2 position) {
    Push(Make<Queued>(Queued::Kind::FingerUp, MouseButton::Left, position, fingerId, 0.0f));
}
void InputSystem::FocusLost() { Push(Make<Queued>(Queued::Kind::FocusLost)); }

void InputSystem::RegisterMap(InputActionMap* map) {
    if (std::find(maps_.begin(), maps_.end(), map) == maps_.end()) maps_.push_back(map);
}

// The pending check goes too, or the next Update would hold a pointer to a map that may be gone.
void InputSystem::UnregisterMap(InputActionMap* map) {
    std::erase(maps_, map);
    std::erase(pendingChecks_, map);
}

void InputSystem::RequestInitialStateCheck(InputActionMap* map) {
    if (std::find(pendingChecks_.begin(), pendingChecks_.end(), map) == pendingChecks_.end())
        pendingChecks_.push_back(map);
}

// Gathers the changes of all devices into one batch for the maps. The value pass walks maps_
// directly, so UpdateValues must not register or unregister a map; OnControlsChanged may do both.
void InputSystem::Dispatch() {
    std::vector<InputControl*> changes;
    for (InputDevice* d : devices()) {
        auto c = d->TakeChanges();
        changes.insert(changes.end(), c.begin(), c.end());
    }
    if (changes.empty()) return;
    // A callback may enable or disable maps: walk a copy and skip maps that left meanwhile.
    // Values first, callbacks second: a callback reads every action's value as of this event.
    for (InputActionMap* m : maps_) m->UpdateValues(changes);
    // A map registered by a callback is not in this copy and first hears of the next batch.
    auto maps = maps_;
    for (InputActionMap* m : maps)
        if (std::find(maps_.begin(), maps_.end(), m) != maps_.end()) m->OnControlsChanged(changes);
}

// lastPointer_ keeps its content after Update clears hasPointer_, so readers must test
// hasPointer() first.
PointerInput InputSystem::Track(PointerInput::Type type, int id, bool touch, MouseButton button, glm::vec2 at) {
    PointerInput p;
    p.type = type;
    p.pointerId = id;
    p.isTouch = touch;
    p.button = button;
    p.position = at;
    p.time = Time::unscaledTime;
    hasPointer_ = true;
    lastPointer_ = p;
    return p;
}

void InputSystem::Update() {
    // A lifted finger stops being "the pointer" once the frame of its release is over.
    if (hasPointer_ && lastPointer_.isTouch &&
        (lastPointer_.type == PointerInput::Type::Up || lastPointer_.type == PointerInput::Type::Cancel))
        hasPointer_ = false;
    // This zeroes per-frame values such as the mouse's delta and scroll. The Dispatch after it
    // hands that change to the maps before this frame's events add new movement.
    for (InputDevice* d : devices()) d->BeginFrame();
    Dispatch();

    // Taking the list first means a check requested from within a check waits for the next update.
    // The clear is needed because a moved-from vector has no guaranteed content.
    auto checks = std::move(pendingChecks_);
    pendingChecks_.clear();
    for (InputActionMap* m : checks)
        if (std::find(maps_.begin(), maps_.end(), m) != maps_.end()) m->RunInitialStateCheck();

    // Events queued by handlers while these run wait for the next frame.
    auto events = std::move(queue_);
    queue_.clear();
    for (const Queued& e : events) Apply(e);
    onAfterUpdate.Invoke();
}

// Each event gets its own Dispatch, so a press and a release queued in the same frame reach the
// maps as two changes instead of cancelling out.
void InputSystem::Apply(const Queued& e) {
    using K = Queued::Kind;
    using T = PointerInput::Type;
    auto mouseId = [](MouseButton b) {
        return b == MouseButton::Right ? PointerInput::kMouseRightId
                                       : b == MouseButton::Middle ? PointerInput::kMouseMiddleId : PointerInput::kMouseLeftId;
    };
    // The slot is only an index; the pointer id is the contact's touchId. The FingerUp case reads
    // it after ApplyUp, so it relies on the slot keeping its touchId through the release.
    auto touchId = [this](int slot) { return static_cast<int>(touchscreen_.touch(slot).touchId.ReadDouble()); };
    switch (e.kind) {
        case K::MouseDown:
        case K::MouseUp: {
            const bool down = e.kind == K::MouseDown;
            // A button event at a new place is split in two. With the mouse at (10, 10), a press
            // at (20, 10) first sends a Move to (20, 10), then the Down. Moving here leaves
            // nothing for the ApplyMove inside ApplyButton, so the maps get movement and press in
            // separate batches.
            if (mouse_.position.ReadValue() != e.position) {
                mouse_.ApplyMove(e.position);
                const PointerInput move = Track(T::Move, PointerInput::kMouseLeftId, false, e.button, e.position);
                Dispatch();
                Raise(move);
            }
            mouse_.ApplyButton(e.button, down, e.position);
            const PointerInput p = Track(down ? T::Down : T::Up, mouseId(e.button), false, e.button, e.position);
            Dispatch();
            Raise(p);
            break;
        }
        case K::MouseMove: {
            // A move to the same place is dropped whole, so it does not make the mouse the last
            // used pointer again.
            if (mouse_.position.ReadValue() == e.position) break;
            mouse_.ApplyMove(e.position);
            const PointerInput p = Track(T::Move, PointerInput::kMouseLeftId, false, MouseButton::Left, e.position);
            Dispatch();
            Raise(p);
            break;
        }
        case K::Wheel:
            // The wheel is neither tracked nor raised: maps see it, but the last pointer stays as
            // it was.
            mouse_.ApplyWheel(e.position);
            Dispatch();
            break;
        case K::KeyDown:
        case K::KeyUp:
            if (!keyboard_.ApplyKey(e.key, e.kind == K::KeyDown))
                Log::Warning("Input: unknown key name '" + e.key + "' ignored");
            Dispatch();
            break;
        case K::FingerDown: {
            const int slot = touchscreen_.ApplyDown(e.finger, e.position, e.pressure);
            // Without a slot there is no touch to report, so no pointer is tracked or raised.
            if (slot < 0) {
                Dispatch();
                break;
            }
            const PointerInput p = Track(T::Down, touchId(slot), true, MouseButton::Left, e.position);
            Dispatch();
            Raise(p);
            break;
        }
        case K::FingerMove: {
            const int known = touchscreen_.SlotOfFinger(e.finger);
            // The comparison must come before ApplyMove, which may overwrite the old position. An
            // event that changes only the pressure still goes to the maps, but the interface gets
            // no Move.
            const bool moved = known >= 0 && touchscreen_.touch(known).position.ReadValue() != e.position;
            const int slot = touchscreen_.ApplyMove(e.finger, e.position, e.pressure);
            if (slot < 0 || !moved) {
                Dispatch();
                break;
            }
            const PointerInput p = Track(T::Move, touchId(slot), true, MouseButton::Left, e.position);
            Dispatch();
            Raise(p);
            break;
        }
        case K::FingerUp: {
            const int slot = touchscreen_.ApplyUp(e.finger, e.position);
            if (slot < 0) {
                Dispatch();
                break;
            }
            const PointerInput p = Track(T::Up, touchId(slot), true, MouseButton::Left, e.position);
            Dispatch();
            Raise(p);
            break;
        }
        case K::FocusLost: {
            // Held pointers are listed before ReleaseAll, since afterwards nothing would show
            // which ones were down. Two fingers and the left button give three Cancels; the mouse
            // comes last, so it ends up in lastPointer_. Held keys are released as well but have
            // no Cancel event.
            std::vector<PointerInput> canceled;
            for (int i = 0; i < Touchscreen::kMaxTouches; ++i)
                if (touchscreen_.touch(i).isInProgress())
                    canceled.push_back(Track(T::Cancel, touchId(i), true, MouseButton::Left, touchscreen_.touch(i).position.ReadValue()));
            for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
                if (mouse_.button(b).isPressed())
                    canceled.push_back(Track(T::Cancel, mouseId(b), false, b, mouse_.position.ReadValue()));
            for (InputDevice* d : devices()) d->ReleaseAll();
            Dispatch();
            for (const PointerInput& p : canceled) Raise(p);
            break;
        }
    }
}

}  // namespace hexmoor::platform

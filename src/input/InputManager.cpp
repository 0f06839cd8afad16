/*
 * Turns the callbacks of the touch actions into the manager's own events, each carrying a position
 * and a time. Awake builds and enables the action set once and attaches the private handlers; from
 * then on a callback reaches a handler, which reads the matching position action and invokes the
 * public event. The second contact also starts and stops the routine of the ZoomDetection found in
 * the scene, which calls back into ZoomOut and ZoomIn. The handlers depend on isInitialized, while
 * the position getters depend on touchControls being set.
 */
#include "input/InputManager.h"

#include "board/Coordinates.h"
#include "input/ZoomDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace hexmoor::input {

using platform::InputAction;
using platform::Vector2;

void InputManager::Awake() {
    board::PersistentSingleton<InputManager>::Awake();
    if (isDestroyRequested()) return;  // a later copy: the first manager keeps its actions and listeners
    Initialize();
}

void InputManager::Initialize() {
    // Keeps a second call from building another action set and subscribing the handlers again.
    if (isInitialized) return;
    touchControls = std::make_unique<Input>();
    touchControls->Enable();
    auto touch = touchControls->Touch();
    // The phase is passed as a pointer to member, so one helper serves started, performed and
    // canceled. A null action is skipped and its handler stays unattached.
    auto attach = [this](InputAction* action, platform::Event<const Context&> InputAction::*phase,
                         void (InputManager::*handler)(const Context&)) {
        if (action) (action->*phase).Subscribe(this, handler);
    };
    attach(touch.TouchPress(), &InputAction::started, &InputManager::StartTouch);
    attach(touch.TouchInput(), &InputAction::performed, &InputManager::PerformedTouch);
    attach(touch.TouchPress(), &InputAction::canceled, &InputManager::EndTouch);
    attach(touch.PrimoryContact(), &InputAction::started, &InputManager::StartTouchPrimary);
    attach(touch.PrimoryContact(), &InputAction::canceled, &InputManager::EndTouchPrimary);
    // Each phase of the second contact has two handlers: one drives the pinch routine, the other
    // forwards the finger's position.
    attach(touch.SecondaryTouchContact(), &InputAction::started, &InputManager::ZoomStart);
    attach(touch.SecondaryTouchContact(), &InputAction::canceled, &InputManager::ZoomEnd);
    attach(touch.SecondaryTouchContact(), &InputAction::started, &InputManager::StartTouchSecondary);
    attach(touch.SecondaryTouchContact(), &InputAction::canceled, &InputManager::EndTouchSecondary);
    // The handlers return early until this is set, so nothing is forwarded while the subscriptions
    // are still being made.
    isInitialized = true;
}

void InputManager::OnDestroy() {
    if (!isInitialized) return;
    // Disabling cancels a touch in progress; that cancel must not reach listeners while the scene
    // is being torn down, so the forwarding stops first. The asset goes with the action set.
    isInitialized = false;
    touchControls->Disable();
    // From here on the screen position getters return zero, because they test this pointer and not
    // isInitialized.
    touchControls.reset();
}

// A null action reads as (0, 0), the same value as a touch in the bottom left corner.
Vector2 InputManager::ReadPosition(InputAction* action) { return action ? action->ReadValue<Vector2>() : Vector2(0.0f); }

// The callback belongs to the press action, so the position comes from the separate TouchPosition
// action. Starts are stamped with startTime, performed and ended touches with the time of the
// callback.
void InputManager::StartTouch(const Context& context) {
    if (!isInitialized || !OnStartTouch.HasListeners()) return;
    OnStartTouch.Invoke(ReadPosition(touchControls->Touch().TouchPosition()), static_cast<float>(context.startTime));
}

void InputManager::PerformedTouch(const Context& context) {
    if (!isInitialized || !OnPerformedTouch.HasListeners()) return;
    OnPerformedTouch.Invoke(ReadPosition(touchControls->Touch().TouchPosition()), static_cast<float>(context.time));
}

void InputManager::EndTouch(const Context& context) {
    if (!isInitialized || !OnEndTouch.HasListeners()) return;
    OnEndTouch.Invoke(ReadPosition(touchControls->Touch().TouchPosition()), static_cast<float>(context.time));
}

void InputManager::StartTouchPrimary(const Context& context) {
    if (!isInitialized || !OnStartPrimaryTouch.HasListeners()) return;
    OnStartPrimaryTouch.Invoke(ReadPosition(touchControls->Touch().PrimoryPosition()),
                               static_cast<float>(context.startTime));
}

// Together with the start event this gives listeners a stroke's length: a startTime of 12.0 and an
// end time of 12.4 make 0.4 seconds, which SwipeDetection compares with its limit.
void InputManager::EndTouchPrimary(const Context& context) {
    if (!isInitialized || !OnEndPrimaryTouch.HasListeners()) return;
    OnEndPrimaryTouch.Invoke(ReadPosition(touchControls->Touch().PrimoryPosition()), static_cast<float>(context.time));
}

void InputManager::StartTouchSecondary(const Context& context) {
    if (!isInitialized || !OnStartSecondaryTouch.HasListeners()) return;
    OnStartSecondaryTouch.Invoke(ReadPosition(touchControls->Touch().SecondaryFingerPosition()),
                                 static_cast<float>(context.startTime));
}

void InputManager::EndTouchSecondary(const Context& context) {
    if (!isInitialized || !OnEndSecondaryTouch.HasListeners()) return;
    OnEndSecondaryTouch.Invoke(ReadPosition(touchControls->Touch().SecondaryFingerPosition()),
                               static_cast<float>(context.time));
}

void InputManager::ZoomStart(const Context&) {
    if (!isInitialized) return;
    // Set before the lookup, so the flag follows the second finger even when the scene has no
    // detector.
    isZooming = true;
    auto* detector = platform::FindObjectOfType<ZoomDetection>();
    if (!detector) {
        platform::Log::Error("ZoomDetection not found on scene");
        return;
    }
    // The detector receives a plain pointer and ownership stays with touchControls. The handle is
    // kept so that ZoomEnd can stop this routine.
    zoomCoroutine = detector->StartZoomCourutine(touchControls.get());
}

void InputManager::ZoomEnd(const Context&) {
    if (!isInitialized) return;
    auto* detector = platform::FindObjectOfType<ZoomDetection>();
    if (!detector) platform::Log::Error("ZoomDetection not found on scene");
    else if (zoomCoroutine) detector->StopRoutine(zoomCoroutine);
    isZooming = false;
}

void InputManager::ZoomOut() {
    if (OnStartZoomOut.HasListeners()) OnStartZoomOut.Invoke();
}

void InputManager::ZoomIn() {
    if (OnStartZoomIn.HasListeners()) OnStartZoomIn.Invoke();
}

// Reads the stored action directly and may be called at any time: before Initialize and after
// OnDestroy it gives zero.
Vector2 InputManager::PrimoryTouchScreenPosition() const {
    return touchControls ? ReadPosition(touchControls->m_Touch_PrimoryPosition) : Vector2(0.0f);
}

Vector2 InputManager::SecondaryTouchScreenPosition() const {
    return touchControls ? ReadPosition(touchControls->m_Touch_SecondaryFingerPosition) : Vector2(0.0f);
}

// Without a main camera the result is the world origin, so callers need no camera check of their
// own.
Vector2 InputManager::WorldOf(Vector2 screen) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return Vector2(0.0f);
    const platform::Vector3 world = board::Coordinates::GetWorldCoordinatesFromScreenCoordinates(*camera, screen);
    return Vector2(world.x, world.y);
}

Vector2 InputManager::PrimoryTouchWorldPosition() const { return WorldOf(PrimoryTouchScreenPosition()); }
Vector2 InputManager::SecondaryTouchWorldPosition() const { return WorldOf(SecondaryTouchScreenPosition()); }

bool InputManager::isPointerOverUI() const {
    platform::EventSystem* events = platform::EventSystem::current();
    // With no current event system the answer is false, so the pointer counts as being off the
    // interface.
    return events && events->IsPointerOverGameObject();
}

}  // namespace hexmoor::input

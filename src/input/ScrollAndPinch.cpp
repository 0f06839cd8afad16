/*
 * Moves the camera from touchscreen state polled in every Update, with no use of the input events.
 * An update first decides whether the touches may move the camera, then rebuilds the ground plane,
 * pans by the first finger and, with two fingers, dollies and turns. The pinch points are computed
 * after the pan, from the camera's new place. Mode changes arrive through a subscription and
 * switch the component on or off a quarter of a second later.
 */
#include "input/ScrollAndPinch.h"

#include <cmath>

#include "input/CameraInputLock.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/Camera.h"

namespace hexmoor::input {

using namespace platform;
using Mode = board::GameMode::Mode;

void ScrollAndPinch::Awake() {
    if (!Camera) Camera = platform::Camera::main();
    if (Camera) cameraStartPosition = Camera->transform()->position();
    // Held from Awake to OnDestroy and not tied to being enabled, so a disabled component can
    // still hear the mode that turns it on again.
    board::GameMode::OnChangeMode.Subscribe(this, &ScrollAndPinch::OnModeChange);
}

void ScrollAndPinch::OnDestroy() { board::GameMode::OnChangeMode.Unsubscribe(this, &ScrollAndPinch::OnModeChange); }

void ScrollAndPinch::OnModeChange(Mode mode) {
    if (gameObject()->activeInHierarchy()) StartRoutine(cr_applyMode(mode));
}

Routine ScrollAndPinch::cr_applyMode(Mode mode) {
    co_await WaitSeconds{0.25f};
    SetEnabled(mode == Mode::CameraControl);
}

std::vector<const TouchControl*> ScrollAndPinch::ActiveTouches() {
    std::vector<const TouchControl*> out;
    auto& screen = InputSystem::Get().touchscreen();
    for (int i = 0; i < Touchscreen::kMaxTouches; ++i)
        if (screen.touch(i).isInProgress()) out.push_back(&screen.touch(i));
    return out;
}

Vector3 ScrollAndPinch::PlanePosition(Vector2 screenPos) const {
    if (!Camera) return Vector3(0.0f);
    Ray ray = Camera->ScreenPointToRay(Vector3(screenPos, 0.0f));
    float enter = 0.0f;
    if (Plane.Raycast(ray, enter)) return ray.GetPoint(enter);
    return Vector3(0.0f);
}

Vector3 ScrollAndPinch::PlanePositionDelta(const TouchControl& touch) const {
    const Vector2 moved = touch.delta.ReadValue();
    if (moved == Vector2(0.0f) || !Camera) return Vector3(0.0f);
    const Vector2 now = touch.position.ReadValue();
    float enter = 0.0f;
    // The finger's previous screen point is cast from the camera's present place. If the ground
    // point went from x = 2 to x = 3, the result is -1, and moving the camera by it puts x = 2
    // back under the finger.
    Ray before = Camera->ScreenPointToRay(Vector3(now - moved, 0.0f));
    if (!Plane.Raycast(before, enter)) return Vector3(0.0f);
    const Vector3 a = before.GetPoint(enter);
    Ray current = Camera->ScreenPointToRay(Vector3(now, 0.0f));
    if (!Plane.Raycast(current, enter)) return Vector3(0.0f);
    return a - current.GetPoint(enter);
}

void ScrollAndPinch::Update() {
    auto* mode = board::GameMode::Instance();
    if (!Camera || !mode) return;
    auto touches = ActiveTouches();
    // Decided once, when the first finger lands; fingers added later inherit the answer until all
    // are lifted.
    if (!hadTouches_ && !touches.empty()) {
        EventSystem* events = EventSystem::current();
        touchesIgnored_ = CameraInputLock::isLocked() || (events && events->IsPointerOverGameObject());
    }
    hadTouches_ = !touches.empty();
    if (touches.empty() || touchesIgnored_ || CameraInputLock::isLocked()) return;
    if (mode->currentMode() == Mode::DrugAndDropStart || mode->currentMode() == Mode::DrugAndDropRelesed) return;

    Plane = platform::Plane(transform()->up(), transform()->position());

    Transform* cam = Camera->transform();
    const Vector3 delta = PlanePositionDelta(*touches[0]);
    if (touches[0]->delta.ReadValue() != Vector2(0.0f)) cam->Translate(delta, true);

    if (touches.size() < 2) return;
    const Vector2 s1 = touches[0]->position.ReadValue();
    const Vector2 s2 = touches[1]->position.ReadValue();
    const Vector3 p1 = PlanePosition(s1);
    const Vector3 p2 = PlanePosition(s2);
    const Vector3 q1 = PlanePosition(s1 - touches[0]->delta.ReadValue());
    const Vector3 q2 = PlanePosition(s2 - touches[1]->delta.ReadValue());

    const float before = glm::length(q1 - q2);
    // Two previous points that coincide would make the ratio below divide by zero.
    if (before <= 0.0f) return;
    const float r = glm::length(p1 - p2) / before;
    if (r == 0.0f || r > 10.0f) return;

    const Vector3 c = cam->position();
    // Divides the camera's distance to p1 by the spread ratio: a spread growing from 2 to 4 gives
    // r = 2, so a camera 10 units away ends 5 away.
    cam->SetPosition(p1 + (c - p1) / r);
    const float y = cam->position().y;
    // A dolly step that leaves the height range is undone whole, not clamped. With a start height
    // of 10 and the default limits, heights from 9 to 30 pass. The turn below still runs after an
    // undone step.
    if (y > cameraStartPosition.y + maxZoom) cam->SetPosition(c);
    if (cam->position().y < cameraStartPosition.y - minZoom) cam->SetPosition(c);
    else if (cam->position().y <= 1.0f) cam->SetPosition(c);

    if (Rotate && q2 != p2) {
        const Vector3 n = Plane.normal;
        const Vector3 from = p2 - p1;
        const Vector3 to = q2 - q1;
        // Signed angle about the plane normal from the present finger line back to the previous
        // one; atan2 keeps the direction of the turn, which a plain arc cosine would lose.
        const float angle = glm::degrees(std::atan2(glm::dot(glm::cross(from, to), n), glm::dot(from, to)));
        cam->RotateAround(p1, n, angle);
    }
}

}  // namespace hexmoor::input

/*
 * Follows the primary contact from start to end, moving a trail meanwhile and naming the stroke's
 * direction in the log. OnEnable and OnDisable tie it to the manager's primary touch events.
 * SwipeStart stores the start and launches the trail routine; SwipeEnd stops the routine, stores
 * the end and hands over to DetectSwipe. The trail works in world units, the swipe test in screen
 * pixels.
 */
#include "input/SwipeDetection.h"

#include "board/Coordinates.h"
#include "input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace hexmoor::input {

using platform::Vector2;
using platform::Vector3;

void SwipeDetection::Awake() { inputManager = InputManager::Instance(); }

void SwipeDetection::OnEnable() {
    if (!inputManager) return;
    inputManager->OnStartPrimaryTouch.Subscribe(this, &SwipeDetection::SwipeStart);
    inputManager->OnEndPrimaryTouch.Subscribe(this, &SwipeDetection::SwipeEnd);
}

void SwipeDetection::OnDisable() {
    if (!inputManager) return;
    inputManager->OnStartPrimaryTouch.Unsubscribe(this, &SwipeDetection::SwipeStart);
    inputManager->OnEndPrimaryTouch.Unsubscribe(this, &SwipeDetection::SwipeEnd);
}

Vector3 SwipeDetection::WorldOf(Vector2 screen) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return Vector3(0.0f);
    return board::Coordinates::GetWorldCoordinatesFromScreenCoordinates(*camera, screen);  // z is 0
}

void SwipeDetection::SwipeStart(Vector2 position, float time) {
    startPosition = position;
    startTime = time;
    startWorldPosition_ = WorldOf(position);
    if (trail) {
        // Hidden and moved to the new start first, so the trail does not reappear where the last
        // stroke ended.
        trail->SetActive(false);
        trail->transform()->SetPosition(startWorldPosition_);
    }
    // Stops the loop of an earlier stroke, so that two loops do not move the same trail.
    StopRoutine(coroutine);
    coroutine = StartRoutine(cr_Trail());
}

// The finger's move is measured between world points of the near plane, the space the trail lives
// in; comparing the start's pixels with a world point would show the trail at once.
platform::Routine SwipeDetection::cr_Trail() {
    while (true) {
        if (inputManager && trail) {
            const Vector2 current = inputManager->PrimoryTouchWorldPosition();
            const Vector3 currentWorld(current.x, current.y, 0.0f);
            // Below this distance the trail is neither shown nor moved. Once shown it stays active
            // if the finger comes back, and the next SwipeStart hides it.
            if (glm::distance(currentWorld, startWorldPosition_) >= trailShowDistance) {
                trail->SetActive(true);
                trail->transform()->SetPosition(currentWorld);
            }
        }
        co_await platform::NextFrame{};
    }
}

void SwipeDetection::SwipeEnd(Vector2 position, float time) {
    StopRoutine(coroutine);
    endPosition = position;
    endTime = time;
    DetectSwipe();
}

void SwipeDetection::DetectSwipe() {
    // With a positive minimum this also keeps a zero vector, which has no direction, out of the
    // normalize below.
    if (glm::distance(Vector3(startPosition, 0.0f), Vector3(endPosition, 0.0f)) < minimumDistance) return;
    if (endTime - startTime > maximumTime) return;
    // The developer build drew a red line from start to end here; there is no developer view.
    SwipeDerection(glm::normalize(endPosition - startPosition));
}

void SwipeDetection::SwipeDerection(Vector2 direction) {
    // At 0.9 a stroke may lean about 25 degrees from an axis. A direction of (0.6, 0.8) gives 0.8
    // for up and 0.6 for right, so nothing is logged.
    if (glm::dot(Vector2(0, 1), direction) > directionThreashHold) platform::Log::Info("Swipe Up");
    else if (glm::dot(Vector2(0, -1), direction) > directionThreashHold) platform::Log::Info("Swipe Down");
    else if (glm::dot(Vector2(-1, 0), direction) > directionThreashHold) platform::Log::Info("Swipe Left");
    else if (glm::dot(Vector2(1, 0), direction) > directionThreashHold) platform::Log::Info("Swipe Right");
}

}  // namespace hexmoor::input

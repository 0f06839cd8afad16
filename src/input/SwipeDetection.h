#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Rotation.h"

namespace hexmoor::input {

class InputManager;

// Classifies a finished one-finger stroke as a swipe up, down, left or right (a log line) and shows
// a trail that follows the finger while it moves.
class SwipeDetection : public platform::Component {
public:
    // Least distance in screen pixels between the stroke's start and end.
    float minimumDistance = 0.2f;
    // Longest stroke in seconds.
    float maximumTime = 1.0f;
    // The dot product of the stroke direction with an axis must exceed this.
    float directionThreashHold = 0.9f;
    platform::Ref<platform::GameObject> trail;
    // Distance in world units (on the camera's near plane) the finger must move before the trail shows.
    float trailShowDistance = 0.1f;

    platform::Ref<InputManager> inputManager;
    platform::Vector2 startPosition{0.0f};
    float startTime = 0.0f;
    platform::Vector2 endPosition{0.0f};
    float endTime = 0.0f;
    platform::RoutineHandle coroutine;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SwipeStart(platform::Vector2 position, float time);
    void SwipeEnd(platform::Vector2 position, float time);
    void DetectSwipe();
    void SwipeDerection(platform::Vector2 direction);

private:
    platform::Routine cr_Trail();
    static platform::Vector3 WorldOf(platform::Vector2 screen);
    platform::Vector3 startWorldPosition_{0.0f};
};

}  // namespace hexmoor::input

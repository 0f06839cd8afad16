#pragma once
#include <memory>

#include "board/PersistentSingleton.h"
#include "input/Input.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/math/Rotation.h"

namespace hexmoor::input {

// The game's one source of pointer events: the starts and ends of the primary contact, of the
// press and of the second finger, with screen positions (origin bottom left) and time stamps on the
// input clock. It raises them whatever the mode and whether or not the pointer is over a widget;
// consumers filter. A second finger starts and stops the pinch detector.
class InputManager : public board::PersistentSingleton<InputManager> {
public:
    using Context = platform::InputAction::CallbackContext;

    platform::RoutineHandle zoomCoroutine;
    std::unique_ptr<Input> touchControls;

    platform::Event<platform::Vector2, float> OnStartTouch;
    platform::Event<platform::Vector2, float> OnEndTouch;
    platform::Event<platform::Vector2, float> OnPerformedTouch;
    platform::Event<platform::Vector2, float> OnStartPrimaryTouch;
    platform::Event<platform::Vector2, float> OnEndPrimaryTouch;
    platform::Event<platform::Vector2, float> OnStartSecondaryTouch;
    platform::Event<platform::Vector2, float> OnEndSecondaryTouch;
    platform::Event<> OnStartZoomOut;
    platform::Event<> OnStartZoomIn;

    bool isInitialized = false;
    bool isZooming = false;

    void Awake() override;
    void OnDestroy() override;

    platform::Vector2 PrimoryTouchScreenPosition() const;
    platform::Vector2 SecondaryTouchScreenPosition() const;
    // The screen point at the main camera's near clip distance as a world point, x and y of it.
    platform::Vector2 PrimoryTouchWorldPosition() const;
    platform::Vector2 SecondaryTouchWorldPosition() const;
    // Whether the interface's event system has the pointer over a widget.
    bool isPointerOverUI() const;

    // Called by the pinch detector for each step.
    void ZoomOut();
    void ZoomIn();

private:
    void Initialize();
    void StartTouch(const Context& context);
    void PerformedTouch(const Context& context);
    void EndTouch(const Context& context);
    void StartTouchPrimary(const Context& context);
    void EndTouchPrimary(const Context& context);
    void StartTouchSecondary(const Context& context);
    void EndTouchSecondary(const Context& context);
    void ZoomStart(const Context& context);
    void ZoomEnd(const Context& context);

    static platform::Vector2 ReadPosition(platform::InputAction* action);
    static platform::Vector2 WorldOf(platform::Vector2 screen);
};

}  // namespace hexmoor::input

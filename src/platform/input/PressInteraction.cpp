/*
 * Builds press interactions from their named definitions and runs the press state machine. Each
 * Process call compares the actuation with a press point and a lower release point, then reports
 * to the context according to the chosen behavior. The waitingForRelease_ flag carries the state
 * between calls: it is set at the press and cleared at the release, so a held control reports its
 * press once.
 */
#include "platform/input/PressInteraction.h"

#include "platform/input/NamedParameters.h"

namespace hexmoor::platform {

std::unique_ptr<InputInteraction> InputInteraction::Create(const NamedParameters& definition, std::string& error) {
    if (definition.name == "Press") {
        float behavior = 0.0f;
        float pressPoint = 0.5f;
        // Only 0 to 2 passes, which keeps the cast below inside the enum; a fraction is cut off,
        // so 1.5 selects ReleaseOnly.
        if (!definition.Number("behavior", behavior) || !definition.Number("pressPoint", pressPoint) || behavior < 0.0f ||
            behavior > 2.0f) {
            error = "bad parameters of interaction 'Press'";
            return nullptr;
        }
        return std::make_unique<PressInteraction>(static_cast<PressInteraction::Behavior>(static_cast<int>(behavior)),
                                                  pressPoint);
    }
    error = "unknown interaction '" + definition.name + "'";
    return nullptr;
}

void PressInteraction::Process(Context& context) {
    const float actuation = context.actuation();
    const bool pressed = actuation >= pressPoint_;
    // With a press point of 0.5 the release point is 0.375. Between the two neither flag is true,
    // so a value trembling around 0.5 cannot press again and again.
    const bool released = actuation <= releasePoint();
    switch (behavior_) {
        case Behavior::PressOnly:
            if (waitingForRelease_) {
                if (released) {
                    waitingForRelease_ = false;
                    // A release that stops above zero, at 0.3 for example, only clears the flag
                    // here.
                    if (actuation <= 0.0f) context.Canceled();
                }
            } else if (pressed) {
                waitingForRelease_ = true;
                context.PerformedAndStayPerformed();
            } else if (actuation > 0.0f && !context.isStarted()) {
                context.Started();
            } else if (actuation <= 0.0f && context.isStarted()) {
                context.Canceled();
            }
            break;
        case Behavior::ReleaseOnly:
            if (waitingForRelease_) {
                if (released) {
                    waitingForRelease_ = false;
                    context.Performed();
                }
            } else if (pressed) {
                waitingForRelease_ = true;
                context.Started();
            }
            break;
        case Behavior::PressAndRelease:
            if (waitingForRelease_) {
                if (released) {
                    waitingForRelease_ = false;
                    context.Performed();
                }
            } else if (pressed) {
                waitingForRelease_ = true;
                context.PerformedAndStayPerformed();
            }
            break;
    }
}

}  // namespace hexmoor::platform

#pragma once
#include "platform/input/InputInteraction.h"

namespace hexmoor::platform {

// "Press": reacts to the control crossing its press point. PressOnly (behavior 0, the default)
// performs on press and cancels on release; ReleaseOnly (1) starts on press and performs on release;
// PressAndRelease (2) performs on press and again on release. Release is at 75% of the press point.
class PressInteraction final : public InputInteraction {
public:
    enum class Behavior { PressOnly = 0, ReleaseOnly = 1, PressAndRelease = 2 };

    PressInteraction(Behavior behavior = Behavior::PressOnly, float pressPoint = 0.5f)
        : behavior_(behavior), pressPoint_(pressPoint > 0.0f ? pressPoint : 0.5f) {}

    const char* name() const override { return "Press"; }
    void Process(Context& context) override;
    void Reset() override { waitingForRelease_ = false; }

    float pressPoint() const { return pressPoint_; }
    float releasePoint() const { return pressPoint_ * 0.75f; }

private:
    Behavior behavior_;
    float pressPoint_;
    bool waitingForRelease_ = false;
};

}  // namespace hexmoor::platform

#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace hexmoor::input {

// Put on a modal card (a popup, a question, a panel over the board): while any such card is shown,
// the cameras take no input, so keys, the wheel and fingers do not move the board behind it.
class CameraInputLock : public platform::Component {
public:
    // True while at least one lock's object is active and the lock enabled.
    static bool isLocked();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::vector<CameraInputLock*> locks_;
};

}  // namespace hexmoor::input

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace hexmoor::platform {
class GameObject;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// A full-screen picture over a game that has just started, fading out; none in the tutorial, whose
// first screen is up at once.
class DisappearingScreenSaver : public platform::Component {
public:
    platform::Ref<platform::GameObject> screenSaver;
    float startDelay = 0.5f;
    float durationChangeAlpha = 1.0f;
    platform::Ref<platform::Image> screenSaverImage;

    void Start() override;

private:
    platform::Routine cr_disappear();
};

}  // namespace hexmoor::screens

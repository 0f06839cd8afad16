#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace hexmoor::platform {
class GameObject;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// The availability icons of a bonus's advertisement offer, on the parent of the bonus button's
// "off" picture: while the offer is shown it asks every few seconds whether an advertisement is ready.
class AdsLoadedView : public platform::Component {
public:
    // Seconds of real time between two checks.
    float delayCheck = 3.0f;
    platform::Ref<platform::GameObject> availableIcon;
    platform::Ref<platform::GameObject> notAvailableIcon;
    platform::RoutineHandle routine;

    void OnEnable() override;
    void OnDisable() override;

    // Starts the checks when `image` (a bonus's "off" picture) is one of this object's children.
    void StartCheckAvailable(platform::Image* image);
    void UpdateIcon();
    void StopUpdateIcon();
    void HideIcons();

private:
    platform::Routine cr_CheckAvailable();
};

}  // namespace hexmoor::services

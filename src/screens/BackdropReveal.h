#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace hexmoor::platform {
class CanvasGroup;
}

namespace hexmoor::screens {

// The menu's world comes out of its sky once the menu is up. At the scene's first frame the camera
// only clears to its sky colour, so that the menu is drawn and takes input without waiting for the
// first picture of the world (its first draws are the costliest of the start); from the next frame
// the world is drawn under a veil of that colour, which fades out.
class BackdropReveal : public platform::Component {
public:
    static constexpr float DURATION_SECONDS = 0.4f;

    platform::Ref<platform::Camera> worldCamera;
    // Over the world and under the menu, the camera's background colour; shown from the world's
    // first frame until it is clear.
    platform::Ref<platform::CanvasGroup> veil;

    void Start() override;
    void Update() override;

private:
    void ShowWorld();

    int64_t hiddenAt_ = -1;  // the frame the world was held back in; -1 once it is shown
    uint32_t cullingMask_ = 0;
    platform::Camera::ClearFlags clearFlags_ = platform::Camera::ClearFlags::Skybox;
    float shownFor_ = 0.0f;
};

}  // namespace hexmoor::screens

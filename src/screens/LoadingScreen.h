#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class CanvasGroup;
class Camera;
class Slider;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// The one loading screen: created in the start scene, survives every scene load and carries out
// every scene change, showing the load's progress while it runs.
class LoadingScreen : public platform::Component {
public:
    static LoadingScreen* instance() { return instance_.get(); }

    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Camera> loadingScreenCamera;

    // Starts loading the scene and returns at once.
    void LoadScene(const std::string& name);
    // Whether a load started here is still running.
    bool isLoading() const { return runningLoads_ > 0; }

    void Awake() override;
    void OnApplicationQuit() override;

private:
    platform::Routine cr_load(std::string name);
    void SetShown(bool shown);
    static inline platform::Ref<LoadingScreen> instance_;
    int runningLoads_ = 0;
};

}  // namespace hexmoor::screens

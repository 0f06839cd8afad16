/*
 * Keeps a single instance across scenes and runs scene loads as routines, showing itself while
 * they last. Awake settles which object is the instance; each load then feeds its progress to the
 * slider frame by frame.
 */
#include "screens/LoadingScreen.h"

#include "board/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "screens/Utility.h"

namespace hexmoor::screens {

using namespace platform;

void LoadingScreen::Awake() {
    // A second copy destroys its own object and leaves before it can replace the shared reference.
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    // The routine that waits for the load runs on this object, so it has to outlive the scene
    // being replaced.
    DontDestroyOnLoad(gameObject());
    if (!canvasGroup) canvasGroup = gameObject()->GetComponentInChildren<CanvasGroup>(true);
    if (!loadingScreenCamera) loadingScreenCamera = GetComponent<Camera>();
    SetShown(false);
}

void LoadingScreen::SetShown(bool shown) {
    Utility::SetCanvasGroupEnabled(canvasGroup.get(), shown);
    if (loadingScreenCamera) loadingScreenCamera->SetEnabled(shown);
}

void LoadingScreen::LoadScene(const std::string& name) { StartRoutine(cr_load(name)); }

// The name is taken by value, so the routine does not depend on the caller's string.
Routine LoadingScreen::cr_load(std::string name) {
    SetShown(true);
    auto op = SceneManager::Get().LoadSceneAsync(name);
    if (!op) {  // an unknown scene was logged by the scene manager
        SetShown(false);
        co_return;
    }
    // Counted only once the load exists, so an unknown scene does not make isLoading true.
    ++runningLoads_;
    while (!op->isDone) {
        if (slider) slider->SetValue(op->progress);
        co_await NextFrame{};
    }
    --runningLoads_;
    SetShown(false);
}

void LoadingScreen::OnApplicationQuit() {
    if (auto* settings = board::GameSettings::Instance()) settings->currentMissionIndex = 0;
}

}  // namespace hexmoor::screens

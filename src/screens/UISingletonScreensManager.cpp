/*
 * Hides the registered screens together and finds or creates the one manager that holds them.
 */
#include "screens/UISingletonScreensManager.h"

namespace hexmoor::screens {

void UISingletonScreensManager::HideAllScreens() {
    for (auto& screen : screens) screen.HideScreen();
}

// An already loaded manager is reused, so repeated calls do not add a second list of screens.
UISingletonScreensManager* UISingletonScreensManager::EnsureCreated() {
    auto& engine = platform::Engine::Get();
    if (auto existing = engine.FindObjectsOfTypeAll<UISingletonScreensManager>(); !existing.empty())
        return existing.front();
    auto* manager = engine.CreateAsset<UISingletonScreensManager>("UISingletonScreensManager");
    manager->keepLoaded = true;
    return manager;
}

}  // namespace hexmoor::screens

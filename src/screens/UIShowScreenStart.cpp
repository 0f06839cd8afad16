#include "screens/UIShowScreenStart.h"

#include "platform/core/Engine.h"
#include "screens/MenuScreenController.h"
#include "screens/UIScreenMainMenu.h"
#include "screens/UISingletonScreensManager.h"

namespace hexmoor::screens {

void UIShowScreenStart::Start() {
    if (auto* manager = UISingletonScreensManager::Instance()) manager->HideAllScreens();
    // The menu's pages are panels of its scene: the main menu is the one whose panel carries the page.
    auto* controller = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (controller) controller->OpenScreenOf<UIScreenMainMenu>();
}

}  // namespace hexmoor::screens

#include "screens/UIShowScreenStart.h"

#include "platform/core/Engine.h"
#include "screens/MenuScreenController.h"
#include "screens/UIFadeIn.h"
#include "screens/UIScreenMainMenu.h"
#include "screens/UISingletonScreensManager.h"

namespace hexmoor::screens {

void UIShowScreenStart::Start() {
    if (auto* manager = UISingletonScreensManager::Instance()) manager->HideAllScreens();
    // The menu's pages are panels of its scene: the main menu is the one whose panel carries the page.
    auto* controller = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (!controller) return;
    controller->OpenScreenOf<UIScreenMainMenu>();
    // The page appears with the scene, whole: a fade would show the first frames of the menu empty.
    if (auto* menu = platform::Engine::Get().FindObjectOfType<UIScreenMainMenu>())
        if (auto* fade = menu->GetComponent<UIFadeIn>()) fade->Complete();
}

}  // namespace hexmoor::screens

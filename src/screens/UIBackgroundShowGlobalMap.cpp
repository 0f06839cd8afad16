/*
 * Runs the hiding through the shared manager before the menu controller opens UIScreenGlobalMap,
 * so that the hiding cannot act on the screen just opened.
 */
#include "screens/UIBackgroundShowGlobalMap.h"

#include "screens/UIScreenGlobalMap.h"
#include "platform/core/Engine.h"
#include "screens/MenuScreenController.h"
#include "screens/UISingletonScreensManager.h"

namespace hexmoor::screens {

void UIBackgroundShowGlobalMap::OnPointerClick(platform::PointerEventData&) {
    if (auto* manager = UISingletonScreensManager::Instance()) manager->HideAllScreens();
    // Looked up on each tap; if none is found, nothing is opened.
    auto* controller = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (controller) controller->OpenScreenOf<screens::UIScreenGlobalMap>();
}

}  // namespace hexmoor::screens

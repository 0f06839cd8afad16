/*
 * Shows pages by hiding the whole list and then activating the matches; the panels' own active
 * flags are the only record of what is open.
 */
#include "screens/MenuScreenController.h"

namespace hexmoor::screens {

void MenuScreenController::OpenScreen(const std::string& key) {
    CloseAllScreen();
    for (auto& data : screensData)
        if (data.key == key && data.screenPanel) data.screenPanel->SetActive(true);
}

void MenuScreenController::CloseAllScreen() {
    for (auto& data : screensData)
        if (data.screenPanel) data.screenPanel->SetActive(false);
}

// With several panels active, the first in list order gives the key.
std::string MenuScreenController::OpenKey() const {
    for (const auto& data : screensData)
        if (data.screenPanel && data.screenPanel->activeSelf()) return data.key;
    return {};
}

}  // namespace hexmoor::screens

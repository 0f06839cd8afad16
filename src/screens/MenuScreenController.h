#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hexmoor::screens {

// The pages of the main menu (menu, mission map, settings, skins), each a panel of the menu scene
// under a key: one page is shown at a time.
class MenuScreenController : public platform::Component {
public:
    struct ScreenData {
        std::string key;
        platform::Ref<platform::GameObject> screenPanel;
    };

    std::vector<ScreenData> screensData;

    // Hides every panel in list order, then shows each panel under `key` (none for an unknown key).
    void OpenScreen(const std::string& key);
    void CloseAllScreen();
    // Opens the page whose panel carries a Page component.
    template <class Page>
    void OpenScreenOf() {
        for (const auto& data : screensData)
            if (data.screenPanel && data.screenPanel->template GetComponent<Page>()) {
                OpenScreen(data.key);
                return;
            }
    }
    // The key of the panel shown, or empty (automation, tests).
    std::string OpenKey() const;
};

}  // namespace hexmoor::screens

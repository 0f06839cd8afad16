#include "screens/UIBackgroundShowMainMenu.h"

#include "screens/ScreensHelper.h"
#include "screens/UIScreenFreeGamePopup.h"

namespace hexmoor::screens {

void UIBackgroundShowMainMenu::OnPointerClick(platform::PointerEventData&) {
    ScreensHelper<UIScreenFreeGamePopup>::Hide();
}

}  // namespace hexmoor::screens

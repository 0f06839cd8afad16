/*
 * Forwards a tap to the static Hide of UIScreenPopupMission's helper, so the background holds no
 * reference to the popup.
 */
#include "screens/UIBackgroundHidePopupMission.h"

#include "screens/UIScreenPopupMission.h"
#include "screens/ScreensHelper.h"

namespace hexmoor::screens {

void UIBackgroundHidePopupMission::OnPointerClick(platform::PointerEventData&) {
    ScreensHelper<screens::UIScreenPopupMission>::Hide();
}

}  // namespace hexmoor::screens

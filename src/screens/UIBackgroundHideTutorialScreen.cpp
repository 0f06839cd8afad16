/*
 * Turns each tap into one NextScreen call on the shared TutorialProgress, keeping no tutorial
 * state here.
 */
#include "screens/UIBackgroundHideTutorialScreen.h"

#include "board/TutorialProgress.h"

namespace hexmoor::screens {

void UIBackgroundHideTutorialScreen::OnPointerClick(platform::PointerEventData&) {
    board::TutorialProgress::Instance()->NextScreen();
}

}  // namespace hexmoor::screens

/*
 * Passes showing and hiding on to UIScreen with this entry's own template and shown copy; the
 * events are UIScreen's static ones, so setting them through one entry replaces them for the
 * others too.
 */
#include "screens/RegisteredScreen.h"

#include "screens/UIScreen.h"

namespace hexmoor::screens {

void RegisteredScreen::setOnShow(const ScreenEvent& value) { UIScreen::_OnShow = value; }
ScreenEvent& RegisteredScreen::OnShow() { return UIScreen::_OnShow; }
void RegisteredScreen::setOnHide(const ScreenEvent& value) { UIScreen::_OnHide = value; }
ScreenEvent& RegisteredScreen::OnHide() { return UIScreen::_OnHide; }

void RegisteredScreen::ShowScreen() { UIScreen::ShowCopy(this, _gameObject, _gameObjectOnScene); }

void RegisteredScreen::HideScreen() { UIScreen::HideCopy(this, _gameObjectOnScene, typeName_); }

}  // namespace hexmoor::screens

/*
 * Turns an Escape press into at most one closing action, tried in a fixed order: a question, the
 * mission popup, a popup with a tap-outside background, then a bonus. A step that acts returns
 * true at once, so the later ones are not reached.
 */
#include "screens/EscapeBack.h"

#include "bonuses/UIBonusHex.h"
#include "bonuses/UIBonusesPanel.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/PointerEventData.h"
#include "screens/ScreensHelper.h"
#include "screens/UIBackgroundHideMissionGame.h"
#include "screens/UIBackgroundHideSettingInGame.h"
#include "screens/UIBackgroundShowMainMenu.h"
#include "screens/UIScreenAreYouSure.h"
#include "screens/UIScreenPopupMission.h"

namespace hexmoor::screens {

namespace {

// Sends a default click event to the background of the given type, so closing runs through the
// same handler as a tap. Returns false when there is none, which lets the caller chain several
// types with ||.
template <class Background>
bool TapBeside() {
    auto* background = platform::Engine::Get().FindObjectOfType<Background>();
    if (!background) return false;
    platform::PointerEventData tap;
    background->OnPointerClick(tap);
    return true;
}

}  // namespace

bool EscapeBack::PressedThisFrame() {
    return platform::InputSystem::Get().keyboard().key("escape").wasPressedThisFrame();
}

bool EscapeBack::CloseTopCard() {
    // Questions stand over the cards they ask about (the reset over the settings, a bonus over the board).
    if (auto* question = platform::Engine::Get().FindObjectOfType<UIScreenAreYouSure>()) {
        // The press counts as used even when the question has no button set, so nothing beneath it
        // closes.
        if (question->noButton) question->noButton->Press();
        return true;
    }
    if (ScreensHelper<UIScreenPopupMission>::GetScreen()) {
        ScreensHelper<UIScreenPopupMission>::Hide();
        return true;
    }
    if (TapBeside<UIBackgroundShowMainMenu>() || TapBeside<UIBackgroundHideSettingInGame>() ||
        TapBeside<UIBackgroundHideMissionGame>())
        return true;
    return CancelRunningBonus();
}

bool EscapeBack::CancelRunningBonus() {
    using bonuses::UIBonusesPanel;
    // If a bonus type is set but no panel is found, control goes on to the hex bonus below.
    if (UIBonusesPanel::currentBonusType != UIBonusesPanel::BonusType::NONE)
        if (auto* panel = platform::FindObjectOfType<UIBonusesPanel>()) {
            panel->HideScreenBonuses();
            return true;
        }
    auto* wild = platform::FindObjectOfType<bonuses::UIBonusHex>();
    return wild && wild->TakeBack();
}

}  // namespace hexmoor::screens

/*
 * Shows whether a rewarded advertisement is ready by polling Advertising from a routine. The bonus
 * panel's event carries an image; a view with that image on a direct child refreshes its icons at
 * once and starts polling, and other views ignore it. Disabling the view ends both the polling and
 * the subscription.
 */
#include "services/ads/AdsLoadedView.h"

#include "bonuses/UIBonusesPanel.h"
#include "platform/ui/Image.h"
#include "services/ads/Advertising.h"

namespace hexmoor::services {

void AdsLoadedView::OnEnable() {
    bonuses::UIBonusesPanel::ViewingADSForBonusEvent.Subscribe(this, &AdsLoadedView::StartCheckAvailable);
}

void AdsLoadedView::OnDisable() {
    StopRoutine(routine);
    bonuses::UIBonusesPanel::ViewingADSForBonusEvent.Unsubscribe(this, &AdsLoadedView::StartCheckAvailable);
}

void AdsLoadedView::StartCheckAvailable(platform::Image* image) {
    if (!image) return;
    for (platform::Transform* child : transform()->children()) {
        if (child->gameObject()->GetComponent<platform::Image>() != image) continue;
        UpdateIcon();
        // The offer is refreshed often; one check routine is enough.
        StopRoutine(routine);
        routine = StartRoutine(cr_CheckAvailable());
    }
}

platform::Routine AdsLoadedView::cr_CheckAvailable() {
    // Has no exit of its own: it runs until StopRoutine or StopAllRoutines ends it. The wait
    // counts real time, so checks go on while game time is paused.
    while (true) {
        co_await platform::WaitSecondsRealtime{delayCheck};
        UpdateIcon();
    }
}

void AdsLoadedView::UpdateIcon() {
    const bool available = Advertising::IsRewardedAvailable();
    if (availableIcon) availableIcon->SetActive(available);
    if (notAvailableIcon) notAvailableIcon->SetActive(!available);
}

// Ends the polling but leaves the icons in their last state.
void AdsLoadedView::StopUpdateIcon() { StopAllRoutines(); }

// Does not end the polling: a running check shows an icon again, so call StopUpdateIcon first to
// keep them hidden.
void AdsLoadedView::HideIcons() {
    if (availableIcon) availableIcon->SetActive(false);
    if (notAvailableIcon) notAvailableIcon->SetActive(false);
}

}  // namespace hexmoor::services

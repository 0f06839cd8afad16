/*
 * Drives the skin page: a page index moves through the skin list, and each move refreshes the
 * dots, picture, title, lock and install button. OnEnable restores the index and draws the skin;
 * Start then sets the dots and connects the buttons. Installing is a request sent through
 * InstallerSkinEvent, so no material is painted here. Whether the skin shown is the installed one
 * is read from the preferences that the installer writes.
 */
#include "services/SkinSelector.h"

#include "persistence/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "services/SkinsData.h"

namespace hexmoor::services {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

namespace {
void SetShown(platform::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
}  // namespace

// A missing list counts as empty, which turns paging into a no-op and makes OnEnable settle on
// page 0.
int32_t SkinSelector::Count() const { return skinsData ? skinsData->SkinsPhotoPanelCount() : 0; }

void SkinSelector::Awake() { SetShown(unlockSkinLocalization.get(), false); }

void SkinSelector::OnEnable() {
    // Page 0 stands when nothing was stored. This runs at each enabling, so unlocks and installs
    // made meanwhile are picked up by the redraw.
    selectedOption = 0;
    if (PlayerPrefs::HasKey(PrefsKeys::SELECTED_OPTION_SKIN)) Load();
    // A remembered page beyond a shortened skin list starts again at the first skin.
    if (selectedOption < 0 || selectedOption >= Count()) selectedOption = 0;
    UpdateSkin(selectedOption);
}

// Start runs once per object, so its subscriptions are released in OnDestroy; dropping them in
// OnDisable would leave the buttons dead after re-enabling.
void SkinSelector::Start() {
    UpdatePointsIndicator(selectedOption);
    if (nextButton) nextButton->onClick.Subscribe(this, &SkinSelector::NextOption);
    if (backButton) backButton->onClick.Subscribe(this, &SkinSelector::BackOption);
    if (skinSelectButton) skinSelectButton->onClick.Subscribe(this, &SkinSelector::InstallSkin);
}

void SkinSelector::OnDestroy() {
    if (nextButton) nextButton->onClick.Unsubscribe(this, &SkinSelector::NextOption);
    if (backButton) backButton->onClick.Unsubscribe(this, &SkinSelector::BackOption);
    if (skinSelectButton) skinSelectButton->onClick.Unsubscribe(this, &SkinSelector::InstallSkin);
}

void SkinSelector::NextOption() {
    if (Count() == 0) return;
    // With three skins the pages run 0, 1, 2 and back to 0.
    selectedOption = selectedOption + 1 >= Count() ? 0 : selectedOption + 1;
    Show(selectedOption);
}

void SkinSelector::BackOption() {
    // With an empty list the step below would give page -1, as Count() - 1 is -1.
    if (Count() == 0) return;
    // With three skins, going back from page 0 gives page 2.
    selectedOption = selectedOption - 1 < 0 ? Count() - 1 : selectedOption - 1;
    Show(selectedOption);
}

void SkinSelector::Show(int32_t index) {
    UpdatePointsIndicator(index);
    UpdateSkin(index);
    Save();
}

// Draws one skin without changing selectedOption or saving. An index outside the list leaves the
// page as it was.
void SkinSelector::UpdateSkin(int32_t index) {
    const SkinsPhotoPanel* skin = skinsData ? skinsData->GetSkinsPhotoPanel(index) : nullptr;
    if (!skin) return;
    if (skin->isPurchasingSkin) {
        if (openClosedSkinImage) openClosedSkinImage->sprite = openSkin;
        SetShown(unlockSkinLocalization.get(), false);
        // Compared by key, the form in which the installer records its choice. An available skin
        // shows either the select button or the installed mark.
        const bool installed = skin->key == PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER);
        SetShown(skinSelectButton.get(), !installed);
        if (installedMark) installedMark->SetActive(installed);
    } else {
        SetShown(skinSelectButton.get(), false);
        if (installedMark) installedMark->SetActive(false);
        if (openClosedSkinImage) openClosedSkinImage->sprite = closeSkin;
        SetShown(unlockSkinLocalization.get(), true);
        if (unlockSkinLocalization) unlockSkinLocalization->SetKey(skin->localizationUnlockSkinID);
    }
    if (previewSkinImage) {
        auto* frame = previewSkinImage->GetComponent<platform::RectTransform>();
        // A missing preview for this index gives null, and the image then falls back to the skin's
        // own sprite.
        platform::RectTransform* live = static_cast<size_t>(index) < previews.size() ? previews[static_cast<size_t>(index)].get() : nullptr;
        if (frame && live) {
            // With live pictures the image is a frame riding round the chosen one.
            frame->SetAnchors(live->anchorMin(), live->anchorMax());
            // Anchors and position are relative to a parent, so the frame lands on the picture
            // when both share the same one.
            frame->SetAnchoredPosition(live->anchoredPosition());
            // 16 more in each direction: a picture of 200x120 gets a frame of 216x136, 8 units
            // beyond each edge when both pivots are centred.
            frame->SetSizeDelta(live->sizeDelta() + glm::vec2(16.0f, 16.0f));
        } else {
            previewSkinImage->sprite = skin->spriteSkin;
        }
    }
    if (titleLocalization) titleLocalization->SetKey(skin->localizationID);
}

// Clears all dots before lighting one, so the previous page needs no tracking. With fewer dots
// than skins, the later pages light none.
void SkinSelector::UpdatePointsIndicator(int32_t index) {
    for (auto& point : pointsOn)
        if (point) point->SetActive(false);
    if (index >= 0 && static_cast<size_t>(index) < pointsOn.size() && pointsOn[static_cast<size_t>(index)])
        pointsOn[static_cast<size_t>(index)]->SetActive(true);
}

// Relies on UpdateSkin hiding the button for a locked or already installed skin. Button and mark
// are switched directly, so they do not wait for the installer to write the preferences.
void SkinSelector::InstallSkin() {
    InstallerSkinEvent.Invoke(selectedOption);
    SetShown(skinSelectButton.get(), false);
    if (installedMark) installedMark->SetActive(true);
}

// Takes the stored number as it is; OnEnable brings it into range afterwards.
void SkinSelector::Load() { selectedOption = PlayerPrefs::GetInt(PrefsKeys::SELECTED_OPTION_SKIN); }

void SkinSelector::Save() { PlayerPrefs::SetInt(PrefsKeys::SELECTED_OPTION_SKIN, selectedOption); }

}  // namespace hexmoor::services

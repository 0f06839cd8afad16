/*
 * Restores the recorded skin at start-up and repaints the shared tile materials when another is
 * installed. Awake fills in missing materials, copies stored unlocks into the skin list and then
 * picks a skin. Later requests arrive through SkinSelector::InstallerSkinEvent and run the same
 * SetSelectedSkin. That method writes the skin's key back to the preferences, where the next start
 * looks it up. Because the key is stored and not the index, reordering the list keeps the player's
 * choice.
 */
#include "services/InstallerOfSelectedSkin.h"

#include "look/SurfaceTextures.h"
#include "look/TileMeshFactory.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/SkinSelector.h"
#include "services/SkinsData.h"

namespace hexmoor::services {

using look::SurfaceTextures;
using look::TileMeshFactory;
using persistence::PrefsKeys;
using platform::PlayerPrefs;

namespace {
platform::Ref<InstallerOfSelectedSkin> current;
}

InstallerOfSelectedSkin* InstallerOfSelectedSkin::Current() { return current.get(); }

void InstallerOfSelectedSkin::Awake() {
    // An instance that gave way stops here, before it can replace `current` or touch materials and
    // preferences.
    if (!KeepFirstInstance()) return;
    current = this;
    // Materials assigned beforehand are kept. The empty ones must be filled before SetSelectedSkin
    // runs, because it skips a null material.
    if (!baseMaterial) baseMaterial = TileMeshFactory::SkinMaterial(SurfaceTextures::SkinLayer::Ground);
    if (!spikeletMaterial) spikeletMaterial = TileMeshFactory::SkinMaterial(SurfaceTextures::SkinLayer::Crops);
    if (!treesDynamicMaterial) treesDynamicMaterial = TileMeshFactory::SkinMaterial(SurfaceTextures::SkinLayer::Forest);
    if (!skinsData) {
        platform::Log::Error("InstallerOfSelectedSkin: no skin list");
        return;
    }
    const int count = skinsData->SkinsPhotoPanelCount();
    // Starts at 1 because skin 0 needs no unlock. This loop can raise the flag but not clear it:
    // without a stored 1 the skin keeps the flag it came with.
    for (int i = 1; i < count; ++i) {
        SkinsPhotoPanel& skin = *skinsData->GetSkinsPhotoPanel(i);
        if (PlayerPrefs::GetInt(PrefsKeys::OpenApplySkin(skin.key)) == 1) skin.isPurchasingSkin = true;
    }
    // The presence of the key, not its value, tells that a first start was completed.
    if (PlayerPrefs::HasKey(PrefsKeys::FIRST_GAME)) {
        const std::string installed = PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER);
        for (int i = 0; i < count; ++i)
            if (skinsData->GetSkinsPhotoPanel(i)->key == installed) {
                SetSelectedSkin(i);
                return;
            }
        // A key of a skin list that has changed since: the first skin rather than a look of none.
        platform::Log::Warning("InstallerOfSelectedSkin: no skin \"" + installed + "\", the first is installed");
        // This also replaces the unknown key in the preferences, so with a list that has a skin
        // the next start finds a match.
        SetSelectedSkin(0);
        return;
    }
    // First start: a skin without a stored entry is locked, whatever flag the list carried. One
    // that has an entry keeps the result of the loop above.
    for (int i = 1; i < count; ++i) {
        SkinsPhotoPanel& skin = *skinsData->GetSkinsPhotoPanel(i);
        if (!PlayerPrefs::HasKey(PrefsKeys::OpenApplySkin(skin.key))) skin.isPurchasingSkin = false;
    }
    SetSelectedSkin(0);
    // Written after the skin is installed, so a start that stops earlier takes the first-start
    // path again.
    PlayerPrefs::SetInt(PrefsKeys::FIRST_GAME, 1);
}

void InstallerOfSelectedSkin::OnEnable() {
    // An instance that gave way must not subscribe, or one request would be handled twice.
    if (gaveWay()) return;
    SkinSelector::InstallerSkinEvent.Subscribe(this, &InstallerOfSelectedSkin::SetSelectedSkin);
}

void InstallerOfSelectedSkin::OnDisable() {
    SkinSelector::InstallerSkinEvent.Unsubscribe(this, &InstallerOfSelectedSkin::SetSelectedSkin);
}

// The property names are editable fields, so they are checked here; a wrong one is logged and
// leaves that material unpainted while the others still get their textures.
void InstallerOfSelectedSkin::SetTexture(platform::Material& material, const std::string& propertyId,
                                         const SkinTexture& texture, SurfaceTextures::SkinLayer layer) {
    if (propertyId != TEXTURE_PROPERTY) {
        platform::Log::Error("InstallerOfSelectedSkin: material \"" + material.name + "\" has no texture property \"" +
                             propertyId + "\"");
        return;
    }
    PaintLayer(material, texture, layer);
}

void InstallerOfSelectedSkin::PaintLayer(platform::Material& material, const SkinTexture& texture,
                                         SurfaceTextures::SkinLayer layer) {
    // The material refers to its texture by name, so the name is registered with its layer and
    // noise before it is assigned.
    SurfaceTextures::RegisterSkinTexture(texture.name, layer, texture.noise);
    material.texture = texture.name;
    // The pattern's red picks the accent over the ground colour.
    material.color = texture.accentColor;
    material.secondaryColor = texture.color;
}

void InstallerOfSelectedSkin::SetSelectedSkin(int index) {
    const SkinsPhotoPanel* skin = skinsData ? skinsData->GetSkinsPhotoPanel(index) : nullptr;
    if (!skin) {
        platform::Log::Error("InstallerOfSelectedSkin: no skin at index " + std::to_string(index));
        return;
    }
    using Layer = SurfaceTextures::SkinLayer;
    // A null material is skipped, and the skin still counts as installed.
    if (baseMaterial) SetTexture(*baseMaterial, baseTextureID, skin->baseTexture, Layer::Ground);
    if (spikeletMaterial) SetTexture(*spikeletMaterial, spikeleTextureID, skin->spikeleTexture, Layer::Crops);
    if (treesDynamicMaterial) SetTexture(*treesDynamicMaterial, treesDynamicTextureID, skin->treesDynamicTexture, Layer::Forest);
    // WeatherConditions reads this key in its Awake, so a board started afterwards gets the effect
    // that goes with the skin.
    PlayerPrefs::SetString(PrefsKeys::CURRENT_WEATHER, skin->key);
    // The tiles' side materials are painted from the three: repaint them, with the season's look.
    TileMeshFactory::SetSeason(skin->key);
}

}  // namespace hexmoor::services

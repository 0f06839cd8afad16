#pragma once
#include <string>

#include "board/Singleton.h"
#include "look/SurfaceTextures.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace hexmoor::services {

class SkinsData;
struct SkinTexture;

// Installs season skins: puts a skin's three textures into the shared materials every tile is painted
// from (the ground, the crops and the forest floor) and records the skin as the current weather. One
// for the process; it survives scene loads. Fill its fields before its object first becomes active:
// on creation it restores the installed skin (or installs skin 0 at the very first start).
class InstallerOfSelectedSkin : public board::Singleton<InstallerOfSelectedSkin> {
public:
    // The only texture property of the engine's materials.
    static constexpr const char* TEXTURE_PROPERTY = "texture";

    platform::Ref<SkinsData> skinsData;
    // Shared by every tile of the game; the tiles' side materials are painted from them.
    platform::MaterialPtr baseMaterial;
    platform::MaterialPtr spikeletMaterial;
    platform::MaterialPtr treesDynamicMaterial;
    std::string baseTextureID = TEXTURE_PROPERTY;
    std::string spikeleTextureID = TEXTURE_PROPERTY;
    std::string treesDynamicTextureID = TEXTURE_PROPERTY;

    // Installs the skin at `index`; an index outside the list is logged and changes nothing.
    void SetSelectedSkin(int index);
    // The installer of the process, or none before one was created.
    static InstallerOfSelectedSkin* Current();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Puts a skin texture into a material of `layer` (as the shared materials get it when installed).
    static void PaintLayer(platform::Material& material, const SkinTexture& texture, look::SurfaceTextures::SkinLayer layer);

private:
    void SetTexture(platform::Material& material, const std::string& propertyId, const SkinTexture& texture,
                    look::SurfaceTextures::SkinLayer layer);
};

}  // namespace hexmoor::services

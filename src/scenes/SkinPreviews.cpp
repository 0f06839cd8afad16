/*
 * Builds one miniature landscape per skin, with the same twelve tiles painted in that skin's
 * textures, and a camera for each tied to a picture on the skins page. The boards stand in a row
 * along the x axis, spaced apart, each with its own materials, weather and sky colour. They are
 * created at the scene's root and not under the page, so hiding the page does not by itself hide
 * them.
 */
#include "scenes/SkinPreviews.h"

#include <array>
#include <iterator>
#include <memory>
#include <string>

#include "board/HexCoord.h"
#include "look/ParticlePresets.h"
#include "look/TileMeshFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ViewportToElement.h"
#include "services/InstallerOfSelectedSkin.h"
#include "services/SkinsData.h"

namespace hexmoor::scenes {

using namespace platform;
using look::TileMeshFactory;
using Layer = look::SurfaceTextures::SkinLayer;

namespace {

// One tile of the model board: its hex coordinates and six side kinds. The order of the kinds
// matters, as roads and rails must carry on from tile to tile: the Right of 0,0 and the Left of
// 1,0 are both "Road".
struct PreviewTile {
    int q, r;
    TileMeshFactory::SideKinds kinds;  // TopLeft, TopRight, Left, Right, BottomLeft, BottomRight
};

// A town on a road between a wood and fields, a lake, a river with its mill, rails over the hill.
const PreviewTile kTiles[] = {
    {0, 0, {"City", "City", "Road", "Road", "Nothing", "City"}},
    {-1, 0, {"Forest", "Forest", "Forest", "Road", "Forest", "Nothing"}},
    {1, 0, {"Field", "Field", "Road", "Road", "Field", "Field"}},
    {0, 1, {"Lake", "Lake", "Lake", "Lake", "Lake", "Nothing"}},
    {-1, 1, {"Forest", "Forest", "Nothing", "Lake", "Forest", "Forest"}},
    {0, -1, {"Nothing", "River", "Rails", "Rails", "River", "Field"}},
    {1, -1, {"Field", "Field", "Rails", "Rails", "Barn", "Field"}},
    {-1, -1, {"Forest", "Forest", "Forest", "Rails", "Forest", "Forest"}},
    {2, -1, {"Field", "Field", "Rails", "Field", "Field", "Field"}},
    {1, 1, {"Forest", "Lake", "Lake", "Forest", "Forest", "Forest"}},
    {2, 0, {"Field", "Field", "Road", "Field", "Field", "Field"}},
    {-2, 1, {"Forest", "Forest", "Forest", "Forest", "Forest", "Forest"}},
};

// The key has to match exactly; any other season, known or not, gets the clear blue sky.
Vector4 SkyOf(const std::string& season) {
    if (season == "Winter") return {0.72f, 0.80f, 0.88f, 1.0f};
    if (season == "Autumn") return {0.66f, 0.62f, 0.58f, 1.0f};
    return {0.55f, 0.76f, 0.92f, 1.0f};
}

}  // namespace

// Skins and pictures are paired by index, and the loop stops at the shorter of the two, so a
// surplus on either side is ignored.
void SkinPreviews::Build(const services::SkinsData& skins, const std::vector<RectTransform*>& pictures) {
    for (int i = 0; i < skins.SkinsPhotoPanelCount() && static_cast<size_t>(i) < pictures.size(); ++i) {
        const services::SkinsPhotoPanel& skin = *skins.GetSkinsPhotoPanel(i);
        TileMeshFactory::SeasonSkin paint;
        paint.season = skin.key;
        // The order here decides the slot in `paint.layers`: ground 0, crops 1, forest 2.
        const std::pair<const services::SkinTexture*, Layer> layers[] = {
            {&skin.baseTexture, Layer::Ground}, {&skin.spikeleTexture, Layer::Crops}, {&skin.treesDynamicTexture, Layer::Forest}};
        for (size_t l = 0; l < 3; ++l) {
            // A new material per layer and skin, so painting one preview leaves the others as they
            // are.
            paint.layers[l] = std::make_shared<Material>(skin.key + " skin layer");
            services::InstallerOfSelectedSkin::PaintLayer(*paint.layers[l], *layers[l].first, layers[l].second);
        }
        const Vector3 origin{kBoardsX + kBoardSpacing * static_cast<float>(i), 0.0f, 0.0f};
        GameObject* board = GameObject::Create("Skin Preview " + skin.key);
        board->transform()->SetPosition(origin);
        Vector3 centre = origin;
        // The mean of the tile positions, added up from the board's origin with each tile giving a
        // twelfth. Dividing by the table's size keeps the camera centred when tiles are added or
        // removed.
        for (const PreviewTile& t : kTiles) centre += board::HexCoord(t.q, t.r).WorldPosition() / static_cast<float>(std::size(kTiles));
        for (const PreviewTile& t : kTiles) {
            GameObject* tile = TileMeshFactory::CreateSeasonTile(t.kinds, paint, board->transform());
            // Local to the board, so the one table serves every skin wherever its board stands.
            tile->transform()->SetLocalPosition(board::HexCoord(t.q, t.r).WorldPosition());
        }
        // Only these two effects are drawn in a preview; any other value leaves the board without
        // particles. The emitter hangs 3 above the board and is its child.
        if (skin.weather.sceneEffect == "Rain" || skin.weather.sceneEffect == "Snow") {
            const bool snow = skin.weather.sceneEffect == "Snow";
            ParticleSystem* ps = look::ParticlePresets::Create(snow ? look::ParticlePresets::Kind::Snow : look::ParticlePresets::Kind::Rain,
                                                               board->transform());
            if (snow) look::ParticlePresets::Snow(*ps, 5.0f, 4.0f, 3.0f);
            else look::ParticlePresets::Rain(*ps, 5.0f, 4.0f, 3.0f);
            ps->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
        }

        GameObject* cameraObject = GameObject::Create("Skin Preview Camera " + skin.key);
        // Looks down at 47 degrees onto the board's middle.
        cameraObject->transform()->SetPosition(centre + Vector3(0.0f, 2.9f, -2.7f));
        // The angle belongs to the offset above: 2.9 up and 2.7 back gives atan(2.9 / 2.7), about
        // 47 degrees. Change one without the other and the board slips out of the middle of the
        // picture.
        cameraObject->transform()->SetEulerAngles({47.0f, 0.0f, 0.0f});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->fieldOfView = 38.0f;
        camera->depth = 2.0f;
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        // The solid clear fills whatever the tiles leave open, so the season's sky shows behind
        // the board.
        camera->backgroundColor = SkyOf(skin.key);
        // Starts disabled, so building the previews does not in itself draw them over the screen.
        camera->SetEnabled(false);
        // Ties the camera to the picture of the same index, whose rectangle is the hole left in
        // the page's veil.
        cameraObject->AddComponent<ViewportToElement>()->element = pictures[static_cast<size_t>(i)];
    }
}

}  // namespace hexmoor::scenes

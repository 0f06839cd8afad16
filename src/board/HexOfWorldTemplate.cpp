/*
 * Builds the template of a board cell. Create names the two layers, then fills one Template object
 * with a builder function that sets up a new root: layer, collider, HexOfWorld component and an
 * empty model container. The builder holds its own copy of the options, so changing the caller's
 * Options afterwards has no effect on cells built later.
 */
#include "board/HexOfWorldTemplate.h"

#include "board/BoardLayers.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HexPrismCollider.h"
#include "platform/physics/LayerMask.h"
#include "look/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

namespace hexmoor::board {

using platform::GameObject;
using platform::Vector3;

namespace {
// A cell's collider stays just inside its hexagon so neighbouring colliders never touch.
constexpr float kCellColliderRadius = HexCoord::kOuterRadius * 0.95f;

// A weather effect as a template: one particle system set up by a preset.
std::shared_ptr<const platform::Template> WeatherTemplate(const std::string& name,
                                                          void (*preset)(platform::ParticleSystem&)) {
    return std::make_shared<const platform::Template>(name, [preset](GameObject& root) {
        auto* particles = root.AddComponent<platform::ParticleSystem>();
        particles->playOnAwake = false;
        preset(*particles);
    });
}
}  // namespace

std::shared_ptr<platform::Template> HexOfWorldTemplate::Create(const Options& options) {
    platform::LayerMask::SetLayerName(BoardLayers::kCellOfWorld, "CellOfWorld");
    platform::LayerMask::SetLayerName(BoardLayers::kPlaceZone, "PlaceZone");
    auto made = std::make_shared<platform::Template>();
    // The builder is stored inside the template it refers to, so a shared_ptr captured here would
    // form a cycle and the template would never be freed. The empty object is made first to have
    // something to point at, then assigned in place.
    std::weak_ptr<platform::Template> self = made;
    *made = platform::Template(options.name, [options, self](GameObject& root) {
        root.SetLayer(BoardLayers::kCellOfWorld);
        auto* collider = root.AddComponent<platform::HexPrismCollider>();
        collider->SetRadius(kCellColliderRadius);
        collider->SetHeight(HexOfWorld::kColliderHeight);

        auto* cell = root.AddComponent<HexOfWorld>();
        cell->startData = options.startData;
        cell->cellOfWorldMask = BoardLayers::kCellOfWorldMask;
        cell->drawTextNames = options.drawTextNames;
        // Built once, when the first cell is set up, and shared by later cells; an effect given in
        // the options takes precedence.
        static const auto autumn = WeatherTemplate("AutumnLeaves", &look::ParticlePresets::AutumnLeaves);
        static const auto summer = WeatherTemplate("SummerPollen", &look::ParticlePresets::SummerPollen);
        cell->effectAutumn = options.effectAutumn ? options.effectAutumn : autumn;
        cell->effectSummer = options.effectSummer ? options.effectSummer : summer;
        // The cell gets an owning pointer, which keeps the template alive for as long as the cell
        // holds it.
        cell->prefubCellOfWorld = self.lock();

        cell->modelContainer = root.CreateChild("ModelContainer", Vector3(0.0f));
        cell->makesPlaceZones = options.withPlaceZones;
    });
    return made;
}

}  // namespace hexmoor::board

#include "board/HexModelTemplate.h"

#include "board/HexModel.h"
#include "chains/WayPoint.h"
#include "platform/core/GameObject.h"
#include "look/TileVisual.h"

namespace hexmoor::board {

std::shared_ptr<const platform::Template> HexModelTemplate::Shared() {
    static const auto shared = std::make_shared<const platform::Template>("HexModel", [](platform::GameObject& root) {
        auto* model = root.AddComponent<HexModel>();
        look::TileVisual::SideKinds plain;
        plain.fill("Nothing");
        look::TileVisual* visual = look::TileVisual::Create(plain, root.transform());
        model->meshRenderer = visual->meshRenderer();
        // Vehicles pass through the middle of the tile's top, which the lift of the unconfirmed
        // tile's look (on its child) does not move.
        root.AddComponent<chains::WayPoint>()->localPoint = {0.0f, look::TileMeshFactory::kTopHeight, 0.0f};
    });
    return shared;
}

}  // namespace hexmoor::board

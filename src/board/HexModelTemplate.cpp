#include "board/HexModelTemplate.h"

#include "board/HexModel.h"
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
    });
    return shared;
}

}  // namespace hexmoor::board

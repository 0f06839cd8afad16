#include "board/HexModelTemplate.h"

#include "board/HexModel.h"
#include "platform/core/GameObject.h"

namespace hexmoor::board {

std::shared_ptr<const platform::Template> HexModelTemplate::Shared() {
    static const auto shared = std::make_shared<const platform::Template>(
        "HexModel", [](platform::GameObject& root) { root.AddComponent<HexModel>(); });
    return shared;
}

}  // namespace hexmoor::board

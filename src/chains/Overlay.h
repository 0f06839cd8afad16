#pragma once
#include <map>
#include <memory>
#include <string>

#include "board/CellOfWorldData.h"
#include "chains/HexesRecipesCollectionConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace hexmoor::platform {
class Toggle;
}

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

// Turns a board tile into a third tile when the tile in hand is dropped on it and a recipe names
// the pair. Tiles are matched by nameId, in either order; the board tile's order wins.
class Overlay : public platform::Component {
public:
    using DataPtr = std::shared_ptr<board::CellOfWorldData>;

    // Overlaying works only while this is on; without a toggle it is always on.
    platform::Ref<platform::Toggle> isLayout;
    platform::Ref<HexesRecipesCollectionConfig> allRecipes;
    // First ingredient's nameId -> second ingredient's nameId -> the result.
    std::map<std::string, std::map<std::string, DataPtr>> cashedRecipes;

    // One physics step after a board tile was turned into a recipe result.
    static inline platform::Event<board::HexOfWorld*> OnHexWasOverlayed;

    void Awake() override;
    void OnDestroy() override;

    void InitCashedRecipes();
    // The result of the pair in either order (a's order first), none without a recipe.
    DataPtr getResult(const board::CellOfWorldData* a, const board::CellOfWorldData* b) const;
    // The handler of a drop of the tile in hand on a board tile.
    void OnHexesColides(DataPtr hexOnField, DataPtr hexDragAndDrop);
    bool isOn() const;

private:
    platform::Routine cr_HexWasOverlayed(platform::Ref<board::HexOfWorld> cell);
    bool subscribed_ = false;
};

}  // namespace hexmoor::chains

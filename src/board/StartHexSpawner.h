#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::board {

class HexOfWorld;

// Lays the first tile of a game when the game scene starts: a cell at the start point showing a
// tile kind picked uniformly (not by weight) from the deck's tile set.
class StartHexSpawner : public platform::Component {
public:
    std::shared_ptr<const platform::Template> hexPrefub;
    // Where the start cell stands; the spawner's own position when unset.
    platform::Ref<platform::GameObject> spawnPosition;

    // The cell laid, none before Awake or when it could not be made.
    platform::Ref<HexOfWorld> startCell;

    void Awake() override;
};

}  // namespace hexmoor::board

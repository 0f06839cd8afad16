/*
 * Makes a cell from the template, gives it a random tile kind from the deck and hangs it under the
 * spawner. A missing template, or one without HexOfWorld, ends Awake with a logged error before
 * startCell is set, whereas a missing tile kind is only logged and the cell stays.
 */
#include "board/StartHexSpawner.h"

#include "board/HexOfWorld.h"
#include "board/SingletonHexCollection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace hexmoor::board {

void StartHexSpawner::Awake() {
    if (!hexPrefub || !*hexPrefub) {
        platform::Log::Error("StartHexSpawner: no start cell template");
        return;
    }
    const platform::Vector3 position =
        spawnPosition ? spawnPosition->transform()->position() : transform()->position();
    platform::GameObject* created = hexPrefub->Instantiate(position, platform::kIdentityRotation);
    HexOfWorld* cell = created ? created->GetComponent<HexOfWorld>() : nullptr;
    if (!cell) {
        platform::Log::Error("StartHexSpawner: the start cell template has no HexOfWorld");
        return;
    }
    startCell = cell;

    SingletonHexCollection* deck = SingletonHexCollection::Instance();
    static const decltype(deck->hexesAvailable) kNoKinds;
    const auto& kinds = deck ? deck->hexesAvailable : kNoKinds;
    // With no kinds the size is 0, so a pick of 0 fails the test below and the list is not
    // indexed.
    const int32_t pick = platform::Random::Range(0, static_cast<int32_t>(kinds.size()));
    if (pick < static_cast<int32_t>(kinds.size()) && kinds[static_cast<size_t>(pick)])
        cell->ChangeModel(kinds[static_cast<size_t>(pick)]->data.Copy(), platform::kIdentityRotation);
    else
        platform::Log::Error("StartHexSpawner: the deck has no tile kinds; the start cell keeps its own tile");

    created->transform()->SetParent(transform(), true);
}

}  // namespace hexmoor::board

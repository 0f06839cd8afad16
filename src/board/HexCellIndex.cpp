#include "board/HexCellIndex.h"

#include <algorithm>

#include "board/BoardLayers.h"
#include "board/HexOfWorld.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hexmoor::board {

HexCellIndex& HexCellIndex::Get() {
    // Never destroyed: cells may still go away while the program's statics are torn down.
    static HexCellIndex* index = new HexCellIndex;
    index->Watch();
    return *index;
}

HexCellIndex::HexCellIndex() = default;

void HexCellIndex::Watch() {
    platform::PhysicsWorld& world = platform::PhysicsWorld::Get();
    if (watched_ == &world) return;
    watched_ = &world;
    byPlace_.clear();
    byCollider_.clear();
    world.AddObserver([this](platform::Collider* collider) { ColliderChanged(collider); });
}

void HexCellIndex::ColliderChanged(platform::Collider* collider) {
    if (!collider) {
        byPlace_.clear();
        byCollider_.clear();
        return;
    }
    // Only a present collider is looked into: one that left may be halfway through its destruction.
    HexOfWorld* cell = nullptr;
    HexCoord place;
    if (collider->inPhysicsWorld() && collider->gameObject()->layer() == BoardLayers::kCellOfWorld) {
        cell = collider->gameObject()->GetComponent<HexOfWorld>();
        if (cell) place = HexCoord::FromWorld(collider->transform()->position());
    }
    auto held = byCollider_.find(collider);
    if (held != byCollider_.end()) {
        if (cell && held->second.cell == cell && held->second.place == place) return;
        Take(collider);
    }
    if (!cell) return;
    byCollider_.emplace(collider, Held{place, cell});
    byPlace_[place].push_back({collider, cell});
}

void HexCellIndex::Take(const platform::Collider* collider) {
    auto held = byCollider_.find(collider);
    if (held == byCollider_.end()) return;
    auto at = byPlace_.find(held->second.place);
    if (at != byPlace_.end()) {
        std::erase_if(at->second, [collider](const Standing& s) { return s.collider == collider; });
        if (at->second.empty()) byPlace_.erase(at);
    }
    byCollider_.erase(held);
}

HexOfWorld* HexCellIndex::CellAt(HexCoord place) const {
    auto at = byPlace_.find(place);
    if (at == byPlace_.end()) return nullptr;
    for (const Standing& s : at->second)
        if (HexOfWorld* cell = s.cell.get()) return cell;
    return nullptr;
}

HexOfWorld* HexCellIndex::NeighbourOf(const HexOfWorld& cell, Side side) const {
    if (!(cell.cellOfWorldMask & BoardLayers::kCellOfWorldMask)) return nullptr;
    auto at = byPlace_.find(HexCoord::FromWorld(cell.SpawnPointPosition(side)));
    if (at == byPlace_.end()) return nullptr;
    for (const Standing& s : at->second)
        if (HexOfWorld* found = s.cell.get(); found && found != &cell) return found;
    return nullptr;
}

bool HexCellIndex::PlaceOf(const HexOfWorld* cell, HexCoord& place) const {
    if (!platform::IsAlive(cell)) return false;
    for (const platform::Collider* collider : cell->gameObject()->GetComponents<platform::Collider>()) {
        auto held = byCollider_.find(collider);
        if (held == byCollider_.end()) continue;
        place = held->second.place;
        return true;
    }
    return false;
}

}  // namespace hexmoor::board

/*
 * Keeps board cells findable by place, driven by the collider changes the physics world reports.
 * ColliderChanged turns each report into a removal through Take, an insertion, or both for a move;
 * byCollider_ records what is held, while byPlace_ and crowded_ answer lookups by place. Each
 * arrival or removal raises changes_ first and then stamps the six surrounding places with the new
 * count, both in changedAround_ and on the cells standing there. ChangeCountAround reads those
 * stamps, so a caller can tell whether neighbours it found earlier still hold.
 */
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
    // Whatever was held from a previously watched world is dropped before listening starts, and
    // the raised clear count outdates answers taken before.
    Clear();
    world.AddObserver([this](platform::Collider* collider) { ColliderChanged(collider); });
}

HexCellIndex::CellMark& HexCellIndex::MarkOf(HexOfWorld& cell) { return cell.indexMark_; }

void HexCellIndex::Clear() {
    ++changes_;
    // A held cell is alive: it leaves the index before it goes.
    for (const auto& [collider, held] : byCollider_) MarkOf(*held.cell) = {};
    byPlace_.clear();
    crowded_.clear();
    byCollider_.clear();
    changedAround_.clear();
    clearedAt_ = changes_;
}

void HexCellIndex::Changed(HexCoord place) {
    for (Side side : kAllSides) {
        const HexCoord around = place.Neighbour(side);
        // The stamp goes to the map even where no cell stands, so a cell asked about that place
        // later still finds it. The caller must have raised changes_ already, or the stamp would
        // repeat an old count.
        changedAround_[around] = changes_;
        ForEachCellAt(around, [this](HexOfWorld* cell) { MarkOf(*cell).changedAround = changes_; });
    }
}

uint64_t HexCellIndex::ChangeCountAround(const HexOfWorld& cell, HexCoord centre) const {
    const CellMark& mark = cell.indexMark_;
    // The mark is trusted only for a cell held once, at a known place equal to the one asked
    // about; otherwise the map decides. Its count may be later than the map's, since arrival sets
    // it to the current count, which can cost a needless refresh but hides no change.
    if (mark.holds == 1 && mark.placeKnown && mark.place == centre) return std::max(mark.changedAround, clearedAt_);
    auto at = changedAround_.find(centre);
    return at == changedAround_.end() ? clearedAt_ : at->second;
}

bool HexCellIndex::CentreOf(const std::array<HexCoord, kSideCount>& places, HexCoord& centre) {
    // The ring's centre is the mean of its places; each side's direction must then be met once.
    int32_t q = 0, r = 0;
    for (HexCoord place : places) {
        q += place.q;
        r += place.r;
    }
    // The six directions cancel out, so a true ring sums to six times its centre: round (2, -1)
    // the sums are 12 and -6. Divisibility alone proves little, as six equal places pass it too,
    // hence the search for each neighbour below. The casts keep the arithmetic signed for negative
    // coordinates.
    if (q % static_cast<int32_t>(kSideCount) || r % static_cast<int32_t>(kSideCount)) return false;
    const HexCoord mean{q / static_cast<int32_t>(kSideCount), r / static_cast<int32_t>(kSideCount)};
    for (Side side : kAllSides)
        if (std::find(places.begin(), places.end(), mean.Neighbour(side)) == places.end()) return false;
    centre = mean;
    return true;
}

void HexCellIndex::ColliderChanged(platform::Collider* collider) {
    if (!collider) {
        Clear();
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
        // A report that alters neither cell nor place must not raise the count, or answers that
        // still hold would look outdated. A real move is taken out first and inserted again, which
        // stamps the surroundings of both the old and the new place.
        if (cell && held->second.cell == cell && held->second.place == place) return;
        Take(collider);
    }
    if (!cell) return;
    ++changes_;
    Changed(place);
    byCollider_.emplace(collider, Held{place, cell});
    if (auto [at, first] = byPlace_.try_emplace(place, Standing{collider, cell}); !first)
        crowded_[place].push_back({collider, cell});
    CellMark& mark = MarkOf(*cell);
    mark.placeKnown = ++mark.holds == 1;
    mark.place = place;
    mark.changedAround = changes_;  // what came round it before is not on the mark
}

void HexCellIndex::Take(const platform::Collider* collider) {
    auto held = byCollider_.find(collider);
    if (held == byCollider_.end()) return;
    const HexCoord place = held->second.place;
    ++changes_;
    Changed(place);
    CellMark& mark = MarkOf(*held->second.cell);
    --mark.holds;
    mark.placeKnown = false;  // where any other hold stands is not on the mark
    byCollider_.erase(held);
    // If colliders A, B and C came to one place in that order, byPlace_ holds A and crowded_ holds
    // B and C. Removing B only shortens the list; removing A moves B up to byPlace_. A list left
    // empty is erased at the end.
    auto more = crowded_.find(place);
    if (more != crowded_.end())
        std::erase_if(more->second, [collider](const Standing& s) { return s.collider == collider; });
    auto at = byPlace_.find(place);
    if (at != byPlace_.end() && at->second.collider == collider) {
        // The next one to have come there stands first now.
        if (more != crowded_.end() && !more->second.empty()) {
            at->second = more->second.front();
            more->second.erase(more->second.begin());
        } else {
            byPlace_.erase(at);
        }
    }
    if (more != crowded_.end() && more->second.empty()) crowded_.erase(more);
}

void HexCellIndex::Forget(const HexOfWorld* cell) {
    if (!cell || byCollider_.empty()) return;
    // Removal goes through Take so that the surrounding places are stamped as well; a collider
    // held for a different cell is left in the index.
    for (const platform::Collider* collider : cell->gameObject()->GetComponents<platform::Collider>())
        if (auto held = byCollider_.find(collider); held != byCollider_.end() && held->second.cell == cell) Take(collider);
}

HexOfWorld* HexCellIndex::CellAt(HexCoord place) const {
    auto at = byPlace_.find(place);
    return at == byPlace_.end() ? nullptr : at->second.cell;
}

HexOfWorld* HexCellIndex::NeighbourOf(const HexOfWorld& cell, Side side) const {
    if (!(cell.cellOfWorldMask & BoardLayers::kCellOfWorldMask)) return nullptr;
    const HexCoord place = cell.NeighbourPlaces()[static_cast<size_t>(side)];
    auto at = byPlace_.find(place);
    if (at == byPlace_.end()) return nullptr;
    if (at->second.cell != &cell) return at->second.cell;
    // The cell itself stands there (it cannot be its own neighbour): the next one, if any.
    auto more = crowded_.find(place);
    return more == crowded_.end() || more->second.empty() ? nullptr : more->second.front().cell;
}

bool HexCellIndex::PlaceOf(const HexOfWorld* cell, HexCoord& place) const {
    if (!platform::IsAlive(cell)) return false;
    // The first collider found in the index decides the place; when none is held, the output
    // argument stays untouched.
    for (const platform::Collider* collider : cell->gameObject()->GetComponents<platform::Collider>()) {
        auto held = byCollider_.find(collider);
        if (held == byCollider_.end()) continue;
        place = held->second.place;
        return true;
    }
    return false;
}

}  // namespace hexmoor::board

/*
 * Answers ray and sphere queries from a snapshot of the colliders held in slots of entries_.
 * Register and Touch only queue a slot, while Unregister also blanks its collider at once;
 * SyncTransforms then works off the queue through SyncSlot and PlaceSlot, which file the slot
 * number in grid cells or in oversized_. A query calls NextStamp first, then passes candidates
 * from oversized_ and the cells through Accept, a box test and the exact shape test. The queries
 * share stamp_ and stats_, so one must finish before the next begins.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace hexmoor::platform {

namespace {
// A collider whose box covers more cells than this is kept aside and checked by every query, so that
// one huge ground plane neither floods the grid nor costs a cell walk of its own.
constexpr uint64_t kMaxCellsPerCollider = 512;

// Both corners are included, hence the + 1: cells 0 to 7 on each axis make 8 * 8 * 8 = 512, which
// still goes into the grid, while one more layer makes 576 and is oversized.
uint64_t CellCount(const SpatialHash::Cell& lo, const SpatialHash::Cell& hi) {
    return uint64_t(hi.x - lo.x + 1) * uint64_t(hi.y - lo.y + 1) * uint64_t(hi.z - lo.z + 1);
}

// Entry and exit distances of the ray through the box; false when it misses.
bool RayBox(const Ray& ray, const Bounds& box, float& tNear, float& tFar) {
    // Cuts the ray by the two planes of each axis and keeps the overlap of the three intervals.
    // From x = 0 along +x, a box from 2 to 5 gives tNear 2 and tFar 5. An origin inside the box
    // gives a negative tNear, and a box behind the ray still returns true with a negative tFar, so
    // callers must check the range themselves.
    const Vector3 lo = box.min(), hi = box.max();
    tNear = -std::numeric_limits<float>::infinity();
    tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // Nearly parallel to this pair of planes: dividing would give infinities or NaN, so the
        // ray either lies between them for its whole length or misses.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    return true;
}
}  // namespace

PhysicsWorld* PhysicsWorld::instance_ = nullptr;

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld() {
    instance_ = this;
    EnsureHooked();
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders that outlive the world must not keep a slot number into entries_ that is gone.
    for (auto& e : entries_)
        if (e.collider) {
            e.collider->worldSlot_ = -1;
            e.collider->present_ = false;
        }
    instance_ = nullptr;
}

void PhysicsWorld::EnsureHooked() {
    // Engine::Reset drops every hook, and with it the copy of the token the hook holds.
    if (!hookToken_.expired()) return;
    // The hook's copy is the only strong reference left once this function returns, so hookToken_
    // expires exactly when the hook is destroyed. That makes the call cheap to repeat and keeps a
    // second hook from being added.
    auto token = std::make_shared<int>(0);
    hookToken_ = token;
    hookId_ = Engine::Get().AddHook(Engine::Phase::PhysicsStep, [this, token] { SyncTransforms(); });
}

void PhysicsWorld::Reset() {
    for (auto& e : entries_)
        if (e.collider) {
            e.collider->worldSlot_ = -1;
            e.collider->present_ = false;
        }
    entries_.clear();
    freeSlots_.clear();
    oversized_.clear();
    queued_.clear();
    // Makes every earlier answer stale without clearing the rings of changes_. If the count was
    // 41, both become 42: a question about 41 is below the floor and gets true, and one about 42
    // stops at the old entries, whose numbers are 41 or less.
    changesFloor_ = ++changeCount_;
    grid_.Clear(kDefaultCellSize);
    worldEmpty_ = true;
    presentCount_ = 0;
    nextOrder_ = 1;
    // Colliders still carrying the old epoch now count as unregistered, whatever slot number they
    // hold.
    ++epoch_;
    stats_ = {};
    Notify(nullptr);
    EnsureHooked();
    // These are only queued, so queries find nothing until the next sync. The registration order
    // follows the order in which the engine lists them.
    for (Collider* c : Engine::Get().FindObjectsOfType<Collider>(true))
        if (c->isActiveAndEnabled()) Register(c);
}

void PhysicsWorld::Register(Collider* c) {
    EnsureHooked();
    if (!c) return;
    if (c->worldEpoch_ == epoch_ && c->worldSlot_ >= 0) {
        Touch(c);  // enabled again: it keeps its place in the order
        return;
    }
    uint32_t slot;
    // A reused slot still gets a new order number, so ties and sorted results depend on when a
    // collider registered and not on where its entry lies.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.collider = c;
    e.order = nextOrder_++;
    c->worldSlot_ = static_cast<int32_t>(slot);
    c->worldEpoch_ = epoch_;
    c->present_ = false;
    Queue(slot);
}

void PhysicsWorld::Touch(Collider* c) {
    if (!c || c->worldEpoch_ != epoch_ || c->worldSlot_ < 0) return;
    const auto slot = static_cast<uint32_t>(c->worldSlot_);
    // The slot may belong to another collider by now; only its present owner may queue it.
    if (slot >= entries_.size() || entries_[slot].collider != c) return;
    // A collider out of the world has nothing to sync until it is enabled again.
    if (entries_[slot].present || c->isActiveAndEnabled()) Queue(slot);
}

void PhysicsWorld::Queue(uint32_t slot) {
    Entry& e = entries_[slot];
    // The flag keeps a slot from being queued again however often its collider is touched between
    // two syncs.
    if (e.queued) return;
    e.queued = true;
    queued_.push_back(slot);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c || c->worldEpoch_ != epoch_ || c->worldSlot_ < 0) return;
    const auto slot = static_cast<size_t>(c->worldSlot_);
    if (slot < entries_.size() && entries_[slot].collider == c) {
        // Its cells are cleared at the next sync; queries skip it from now on.
        if (entries_[slot].present) {
            // The count and the change are settled here, while the box is known to be the one
            // queries saw. Remove sees the null collider later and does neither a second time.
            --presentCount_;
            RecordChange(entries_[slot].bounds, 1u << entries_[slot].layer);
        }
        // The entry stays marked present and its slot is not freed yet, because the grid cells
        // still hold the slot number. Handing it out now would let a new collider be found through
        // the old one's cells.
        entries_[slot].collider = nullptr;
        Queue(static_cast<uint32_t>(slot));
    }
    c->worldSlot_ = -1;
    c->present_ = false;
    // Comes after the fields are cleared, so that observers already read the collider as gone.
    Notify(c);
}

uint64_t PhysicsWorld::AddObserver(Observer observer) {
    const uint64_t id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void PhysicsWorld::RemoveObserver(uint64_t id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void PhysicsWorld::Notify(Collider* collider) {
    // Runs directly over observers_, so an observer must not add or remove observers while it is
    // being called.
    for (const auto& [id, observer] : observers_) observer(collider);
}

void PhysicsWorld::RecordChange(const Bounds& box, uint32_t layers) {
    // One call counts as one change even when it touches two layers: moving from layer 3 to 5
    // writes the same number and box into both rings.
    ++changeCount_;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if (!((layers >> layer) & 1u)) continue;
        LayerChanges& log = changes_[static_cast<size_t>(layer)];
        if (log.ring.empty()) log.ring.resize(LayerChanges::kKept);
        log.ring[log.written++ % LayerChanges::kKept] = {changeCount_, box};
    }
}

bool PhysicsWorld::ChangedSince(uint64_t since, const Bounds& box, LayerMask mask) const {
    if (since < changesFloor_) return true;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if (!mask.Contains(layer)) continue;
        const LayerChanges& log = changes_[static_cast<size_t>(layer)];
        const uint64_t kept = std::min<uint64_t>(log.written, LayerChanges::kKept);
        uint64_t k = log.written;
        // Goes from the newest change back and stops at the first one the caller already knew.
        // With 300 written and 256 kept, k runs from 300 down to 45; if all of those are newer
        // than `since`, k ends at 44 and the answer is true, because 44 changes have been
        // overwritten. With only 10 written nothing is lost, and the walk ends without that doubt.
        for (; k > log.written - kept; --k) {
            const Change& c = log.ring[(k - 1) % LayerChanges::kKept];
            if (c.number <= since) break;
            if (c.box.Intersects(box)) return true;
        }
        // Every kept change is newer: older ones after `since` may have been forgotten.
        if (k == log.written - kept && log.written > kept) return true;
    }
    return false;
}

// Expects a slot that is not in the grid, and a collider whose physicsBounds_ and physicsLayer_
// are already up to date. The entry gets copies, which stay as they are until the next placement.
void PhysicsWorld::Insert(uint32_t slot) {
    Entry& e = entries_[slot];
    const Bounds& b = e.collider->physicsBounds_;
    e.bounds = b;
    e.layer = e.collider->physicsLayer_;
    RecordChange(b, 1u << e.layer);
    e.lo = grid_.CellOf(b.min());
    e.hi = grid_.CellOf(b.max());
    e.oversized = CellCount(e.lo, e.hi) > kMaxCellsPerCollider;
    if (e.oversized) {
        oversized_.push_back(slot);
    } else {
        for (int x = e.lo.x; x <= e.hi.x; ++x)
            for (int y = e.lo.y; y <= e.hi.y; ++y)
                for (int z = e.lo.z; z <= e.hi.z; ++z) grid_.Insert({x, y, z}, slot);
    }
    e.present = true;
    e.collider->present_ = true;
    ++presentCount_;
}

void PhysicsWorld::Remove(uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.present) return;
    // A destroyed collider's leaving was recorded when it went.
    if (e.collider) RecordChange(e.bounds, 1u << e.layer);
    // Uses the cells and the flag stored by Insert. By now the collider may hold its new box,
    // which would lead to the wrong cells.
    if (e.oversized) {
        std::erase(oversized_, slot);
    } else {
        for (int x = e.lo.x; x <= e.hi.x; ++x)
            for (int y = e.lo.y; y <= e.hi.y; ++y)
                for (int z = e.lo.z; z <= e.hi.z; ++z) grid_.Remove({x, y, z}, slot);
    }
    e.present = false;
    if (e.collider) {
        e.collider->present_ = false;
        --presentCount_;
    }
}

void PhysicsWorld::SyncTransforms() {
    // After the swap, an observer that touches a collider during the loop adds to queued_ and not
    // to the list being walked; that collider waits for the next sync.
    EnsureHooked();
    // Syncing reads transforms and never queues again, but keep the list apart all the same.
    std::swap(syncing_, queued_);
    for (uint32_t slot : syncing_) SyncSlot(slot);
    lastSyncCount_ = syncing_.size();
    syncing_.clear();
    if (presentCount_ == 0 && oversized_.empty()) worldEmpty_ = true;
}

void PhysicsWorld::GrowWorldBounds(const Bounds& b) {
    if (worldEmpty_) {
        // The box may be larger than needed, which only costs rays some empty cells, but it must
        // never be too small, or rays would be clipped short of a collider.
        worldBounds_ = b;
        worldEmpty_ = false;
    } else {
        worldBounds_.Encapsulate(b);
    }
}

void PhysicsWorld::SyncSlot(uint32_t slot) {
    Entry& e = entries_[slot];
    // Cleared before any work, so that the collider can be queued again from here on.
    e.queued = false;
    if (e.order == 0) return;  // freed meanwhile
    Collider* c = e.collider;
    // A null collider went through Unregister, which has notified already; one that is still set
    // but no longer alive has not been announced, so it is announced below.
    if (!c || !IsAlive(c)) {
        Remove(slot);
        entries_[slot] = Entry{};
        freeSlots_.push_back(slot);
        if (c) Notify(c);
        return;
    }
    // Leaves the grid but keeps its entry and order, so enabling it again restores its old rank
    // among ties.
    if (!c->isActiveAndEnabled()) {
        Remove(slot);
        Notify(c);
        return;
    }
    PlaceSlot(slot);
    Notify(c);
}

void PhysicsWorld::PlaceSlot(uint32_t slot) {
    Entry& e = entries_[slot];
    Collider* c = e.collider;
    const Collider::Pose pose = c->CurrentPose();
    c->physicsLayer_ = c->gameObject()->layer();
    // Must be asked before CaptureSettings below, which would otherwise take in the new settings
    // and hide the difference.
    if (e.present && pose == c->physicsPose_ && !c->SettingsChanged()) {
        // Only the layer may have moved.
        if (e.layer != c->physicsLayer_) RecordChange(e.bounds, (1u << e.layer) | (1u << c->physicsLayer_));
        e.layer = c->physicsLayer_;
        return;
    }
    c->CaptureSettings();
    c->physicsPose_ = pose;
    c->physicsBounds_ = c->ShapeBounds(c->physicsPose_, true);
    const Bounds& b = c->physicsBounds_;
    const SpatialHash::Cell lo = grid_.CellOf(b.min()), hi = grid_.CellOf(b.max());
    // Ray walks are clipped to the box of the gridded colliders; the oversized ones are tested apart.
    if (CellCount(lo, hi) <= kMaxCellsPerCollider) GrowWorldBounds(b);
    if (e.present) {
        // The cells hold slot numbers and not boxes, so they need no update. Going from x 0.1..0.4
        // to 0.5..0.8 with cells of edge 1 stays in cell 0; the change is recorded once, over
        // 0.1..0.8, since answers near both the old and the new place may differ.
        if (lo == e.lo && hi == e.hi) {  // still in the same cells
            Bounds touched = e.bounds;
            touched.Encapsulate(b);
            RecordChange(touched, (1u << e.layer) | (1u << c->physicsLayer_));
            e.bounds = b;
            e.layer = c->physicsLayer_;
            return;
        }
        // Crossing into other cells records two changes: the old box here and the new one in
        // Insert.
        Remove(slot);
    }
    Insert(slot);
}

void PhysicsWorld::SetCellSize(float size) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("PhysicsWorld: cell size must be a positive number, got " + std::to_string(size));
        return;
    }
    std::vector<uint32_t> present;
    for (uint32_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].present) {
            present.push_back(slot);
            // Insert sets the flag and the count again for the slots that stay.
            entries_[slot].present = false;
        }
    grid_.Clear(size);
    oversized_.clear();
    presentCount_ = 0;
    for (uint32_t slot : present) {
        // Inserting again decides afresh who is oversized. A cube from 0 to 20 covers 21 * 21 * 21
        // = 9261 cells of edge 1 and is kept aside, but only 6 * 6 * 6 = 216 cells of edge 4.
        if (entries_[slot].collider) {
            Insert(slot);
        } else {
            // Unregister left this slot in queued_. The blank entry's order of 0 makes SyncSlot
            // pass over it, unless Register has reused the slot by then.
            entries_[slot] = Entry{};
            freeSlots_.push_back(slot);
        }
    }
    // Built anew because a collider may have passed between the grid and oversized_ with the new
    // cell size.
    worldEmpty_ = true;
    for (const Entry& e : entries_)
        if (e.present && !e.oversized && e.collider) GrowWorldBounds(e.collider->physicsBounds_);
}

void PhysicsWorld::NextStamp() {
    stats_ = {};
    // 0 is the stamp of a fresh entry and means not looked at yet, so no query may run with it.
    if (++stamp_ == 0) {  // wrapped: old stamps could collide
        for (auto& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
}

bool PhysicsWorld::Accept(uint32_t slot, LayerMask mask) {
    Entry& e = entries_[slot];
    // A collider is listed in each cell it covers, but is tested once per query. The stamp is set
    // before the other checks, so a rejected slot is not examined again either; calling this twice
    // for one slot gives false the second time.
    if (e.stamp == stamp_) return false;
    e.stamp = stamp_;
    return e.collider && e.present && mask.Contains(e.layer) && IsAlive(e.collider);
}

bool PhysicsWorld::TestRay(uint32_t slot, const Ray& ray, float maxDistance, RaycastHit& hit) {
    float tNear, tFar;
    // Rejects boxes wholly behind the origin or beyond the range. An origin inside the box passes,
    // since its tNear is negative.
    if (!RayBox(ray, entries_[slot].bounds, tNear, tFar) || tFar < 0.0f || tNear > maxDistance) return false;
    ++stats_.shapesTested;
    Collider* c = entries_[slot].collider;
    // Uses the pose of the last sync, to agree with the box and the cells, even if the transform
    // has moved since.
    if (!c->ShapeRaycast(c->physicsPose_, ray, maxDistance, hit)) return false;
    hit.collider = c;
    return true;
}

bool PhysicsWorld::TestSphere(uint32_t slot, const Vector3& center, float radius) {
    // Distances are compared squared, which saves a root, and touching counts: with radius 0 only
    // a collider whose closest point is the centre itself passes.
    if (entries_[slot].bounds.SqrDistance(center) > radius * radius) return false;
    ++stats_.shapesTested;
    Collider* c = entries_[slot].collider;
    const Vector3 d = c->ShapeClosestPoint(c->physicsPose_, center) - center;
    return glm::dot(d, d) <= radius * radius;
}

bool PhysicsWorld::ClipToWorld(const Ray& ray, float maxDistance, float& tMin, float& tMax) const {
    if (worldEmpty_) return false;
    Bounds box = worldBounds_;
    // A small margin, so that rounding does not lose rays that run along the border or colliders
    // that are flat.
    box.Expand(1e-3f);
    float tNear, tFar;
    if (!RayBox(ray, box, tNear, tFar)) return false;
    // Turns an endless ray into a finite stretch, which the walk needs to find its last cell. With
    // colliders between x = 10 and 20, a ray from 0 along +x is walked from about 10 to about 20.
    // A box behind the ray gives a negative tMax and fails the comparison below.
    tMin = std::max(0.0f, tNear);
    tMax = std::min(maxDistance, tFar);
    return tMin <= tMax;
}

template <class Visitor>
void PhysicsWorld::WalkRay(const Ray& ray, float tMin, float tMax, Visitor visit) {
    // For each axis `next` holds the ray distance of the next cell border and `delta` the distance
    // between borders. From x = 0.25 along +x with cells of edge 1, the borders lie at 0.75, 1.75
    // and so on; along -x the first is the cell's own lower edge, at 0.25. An axis the ray does
    // not move along gets infinity and is not chosen before the others.
    const float size = grid_.cellSize();
    const Vector3 start = ray.GetPoint(tMin);
    SpatialHash::Cell cell = grid_.CellOf(start);
    const SpatialHash::Cell last = grid_.CellOf(ray.GetPoint(tMax));
    int step[3];
    float next[3], delta[3];
    int* coord[3] = {&cell.x, &cell.y, &cell.z};
    for (int a = 0; a < 3; ++a) {
        const float d = ray.direction[a];
        if (d > 1e-12f) {
            step[a] = 1;
            next[a] = tMin + ((*coord[a] + 1) * size - start[a]) / d;
            delta[a] = size / d;
        } else if (d < -1e-12f) {
            step[a] = -1;
            next[a] = tMin + (*coord[a] * size - start[a]) / d;
            delta[a] = -size / d;
        } else {
            step[a] = 0;
            next[a] = std::numeric_limits<float>::infinity();
            delta[a] = std::numeric_limits<float>::infinity();
        }
    }
    // Rounding may put the walk one cell off at either end; a few spare steps cover it.
    const long budget = long(std::abs(last.x - cell.x)) + std::abs(last.y - cell.y) + std::abs(last.z - cell.z) + 4;
    for (long i = 0; i < budget; ++i) {
        // Steps over the nearest border; on a tie the lower axis goes first.
        const int a = (next[0] <= next[1] && next[0] <= next[2]) ? 0 : (next[1] <= next[2] ? 1 : 2);
        const float exit = std::min(next[a], tMax);
        ++stats_.cellsVisited;
        if (!visit(cell, exit)) return;
        if (next[a] >= tMax) return;
        *coord[a] += step[a];
        next[a] += delta[a];
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    NextStamp();
    if (!(maxDistance > 0.0f)) return std::nullopt;
    std::optional<RaycastHit> best;
    RaycastHit hit;
    auto consider = [&](uint32_t slot) {
        if (!Accept(slot, mask)) return;
        // The best distance so far serves as the range, so farther boxes are dropped before their
        // shape is tested.
        if (!TestRay(slot, ray, best ? best->distance : maxDistance, hit)) return;
        if (!best || hit.distance < best->distance ||
            (hit.distance == best->distance && entries_[slot].order < entries_[best->collider->worldSlot_].order))
            best = hit;
    };
    // These come first because they are in no cell, and a hit among them shortens the walk that
    // follows.
    for (uint32_t slot : oversized_) consider(slot);
    float tMin, tMax;
    if (!ClipToWorld(ray, best ? best->distance : maxDistance, tMin, tMax)) return best;
    WalkRay(ray, tMin, tMax, [&](const SpatialHash::Cell& cell, float exit) {
        // A hit may lie beyond this cell, since a collider is tested whole in the first cell that
        // lists it. With the cell left at 1.5 and a hit at 3.2, a later cell can still hold
        // something at 2.0, so the walk goes on.
        grid_.ForEach(cell, consider);
        // A hit inside the part of the ray walked so far cannot be beaten by later cells.
        return !(best && best->distance <= exit);
    });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    NextStamp();
    std::vector<RaycastHit> hits;
    if (!(maxDistance > 0.0f)) return hits;
    RaycastHit hit;
    auto consider = [&](uint32_t slot) {
        if (Accept(slot, mask) && TestRay(slot, ray, maxDistance, hit)) hits.push_back(hit);
    };
    for (uint32_t slot : oversized_) consider(slot);
    float tMin, tMax;
    if (ClipToWorld(ray, maxDistance, tMin, tMax))
        WalkRay(ray, tMin, tMax, [&](const SpatialHash::Cell& cell, float) {
            grid_.ForEach(cell, consider);
            return true;
        });
    std::sort(hits.begin(), hits.end(), [this](const RaycastHit& a, const RaycastHit& b) {
        // Cells yield colliders in no lasting order, so equal distances fall back on registration
        // to keep the result repeatable.
        if (a.distance != b.distance) return a.distance < b.distance;
        return entries_[a.collider->worldSlot_].order < entries_[b.collider->worldSlot_].order;
    });
    return hits;
}

size_t PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                   std::vector<Collider*>& results) {
    // Cleared before the radius is checked, so a negative or NaN radius leaves an empty list and
    // not the previous answer.
    results.clear();
    NextStamp();
    if (!(radius >= 0.0f)) return 0;
    std::vector<uint32_t>& found = scratch_;
    found.clear();
    auto consider = [&](uint32_t slot) {
        if (Accept(slot, mask) && TestSphere(slot, center, radius)) found.push_back(slot);
    };
    for (uint32_t slot : oversized_) consider(slot);
    const SpatialHash::Cell lo = grid_.CellOf(center - Vector3(radius)), hi = grid_.CellOf(center + Vector3(radius));
    // Radius 5 around the origin with cells of edge 1 spans 11 * 11 * 11 = 1331 cells; with 300
    // entries the plain scan looks at less. Oversized slots come up again there, and their stamp
    // turns them away.
    if (CellCount(lo, hi) > entries_.size()) {
        // A sphere wider than the whole population: looking at every collider is cheaper.
        for (uint32_t slot = 0; slot < entries_.size(); ++slot)
            if (entries_[slot].present) consider(slot);
    } else {
        for (int x = lo.x; x <= hi.x; ++x)
            for (int y = lo.y; y <= hi.y; ++y)
                for (int z = lo.z; z <= hi.z; ++z) {
                    ++stats_.cellsVisited;
                    grid_.ForEach({x, y, z}, consider);
                }
    }
    // Slots are sorted rather than pointers, because the order number is in the entry.
    std::sort(found.begin(), found.end(),
              [this](uint32_t a, uint32_t b) { return entries_[a].order < entries_[b].order; });
    for (uint32_t slot : found) results.push_back(entries_[slot].collider);
    return results.size();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, mask, results);
    return results;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask mask) {
    NextStamp();
    if (!(radius >= 0.0f)) return false;
    for (uint32_t slot : oversized_)
        if (Accept(slot, mask) && TestSphere(slot, center, radius)) return true;
    const SpatialHash::Cell lo = grid_.CellOf(center - Vector3(radius)), hi = grid_.CellOf(center + Vector3(radius));
    if (CellCount(lo, hi) > entries_.size()) {
        for (uint32_t slot = 0; slot < entries_.size(); ++slot)
            if (entries_[slot].present && Accept(slot, mask) && TestSphere(slot, center, radius)) return true;
        return false;
    }
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) {
                ++stats_.cellsVisited;
                bool found = false;
                // The visitor has no way to end ForEach early, so `found` makes the remaining ids
                // of the cell pass without a test.
                grid_.ForEach({x, y, z}, [&](uint32_t slot) {
                    if (!found && Accept(slot, mask) && TestSphere(slot, center, radius)) found = true;
                });
                if (found) return true;
            }
    return false;
}

}  // namespace hexmoor::platform

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SpatialHash.h"

namespace hexmoor::platform {

class Collider;

// The scene's colliders as the queries see them: a snapshot taken at every physics step (and by
// SyncTransforms), kept in a uniform-grid spatial hash so that a query of bounded size visits a
// bounded number of cells whatever the number of colliders. Queries return colliders alive now;
// ties are broken by registration order, so results are deterministic. A step looks only at the
// colliders queued since the last one (moved, enabled, disabled, edited, destroyed); a disabled
// collider leaves the grid and keeps only its place in the registration order.
class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kDefaultCellSize = 1.0f;

    static PhysicsWorld& Get();
    // The world if it exists (none while the program shuts down), without creating it.
    static PhysicsWorld* Existing() { return instance_; }
    ~PhysicsWorld();

    // Forgets everything and starts over with the default cell size; colliders alive in the engine are
    // taken in again at the next physics step.
    void Reset();
    // Makes the queries see the colliders as they are now (runs at every physics step).
    void SyncTransforms();
    float cellSize() const { return grid_.cellSize(); }
    // Rebuilds the grid with cells of that edge (world units, > 0).
    void SetCellSize(float size);

    // The nearest collider on the mask that the ray enters within maxDistance.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      LayerMask layerMask = LayerMask::DefaultRaycastLayers());
    // Every such collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask layerMask = LayerMask::DefaultRaycastLayers());
    // The colliders on the mask that touch or lie within the sphere, in registration order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         LayerMask layerMask = LayerMask::DefaultRaycastLayers());
    // The same into `results` (cleared first), reusing its storage; returns the count.
    size_t OverlapSphere(const Vector3& center, float radius, LayerMask layerMask, std::vector<Collider*>& results);
    bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = LayerMask::DefaultRaycastLayers());

    // Colliders the queries can return: in the world as of the last sync and not destroyed since.
    size_t colliderCount() const { return presentCount_; }
    // What the last query looked at: grid cells visited and shapes tested exactly.
    struct QueryStats {
        size_t cellsVisited = 0;
        size_t shapesTested = 0;
    };
    const QueryStats& lastQueryStats() const { return stats_; }

    // Called by colliders. Register and Touch queue the collider for the next sync.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Touch(Collider* collider);
    // Answers change only when the world does: each change that could alter an answer (a collider
    // entering, leaving, moving or changing layer at a sync, or destroyed) counts one, with the box
    // and layers it touched. A caller may keep an answer while no change since touched its region.
    uint64_t changeCount() const { return changeCount_; }
    // Whether a change after `since` touched the box on a layer of the mask; true when the changes
    // since then are no longer all remembered.
    bool ChangedSince(uint64_t since, const Bounds& box, LayerMask layerMask) const;

    // Structures kept beside the world (an index of what the colliders belong to) hear of every
    // collider whose answer may have changed, at the moment the queries see the change: each one a
    // sync looked at, and each one that left by destruction; read Collider::inPhysicsWorld() and its
    // transform then. None means the world forgot everything (Reset). Observers outlive Reset.
    using Observer = std::function<void(Collider*)>;
    uint64_t AddObserver(Observer observer);
    void RemoveObserver(uint64_t id);

    // Colliders queued for the next sync, and looked at by the last one.
    size_t queuedCount() const { return queued_.size(); }
    size_t lastSyncCount() const { return lastSyncCount_; }

private:
    PhysicsWorld();
    struct Entry {
        Collider* collider = nullptr;  // none once destroyed; the slot is freed at the next sync
        uint64_t order = 0;            // registration order
        bool present = false;
        bool oversized = false;        // spans too many cells: kept in a list every query checks
        bool queued = false;           // waits in queued_ for the next sync
        SpatialHash::Cell lo, hi;      // cells covered while present
        uint32_t stamp = 0;            // last query that looked at it
        int layer = 0;                 // copies of the synced layer and box, so that rejecting a
        Bounds bounds;                 // candidate does not touch the collider itself
    };
    void EnsureHooked();
    void Queue(uint32_t slot);
    void SyncSlot(uint32_t slot);
    void PlaceSlot(uint32_t slot);
    void GrowWorldBounds(const Bounds& b);
    void RecordChange(const Bounds& box, uint32_t layers);
    void Insert(uint32_t slot);
    void Remove(uint32_t slot);
    bool Accept(uint32_t slot, LayerMask mask);
    bool TestRay(uint32_t slot, const Ray& ray, float maxDistance, RaycastHit& hit);
    bool TestSphere(uint32_t slot, const Vector3& center, float radius);
    // Visits the grid cells that the segment [tMin, tMax] of the ray crosses, in order; the visitor
    // gets the cell and the ray distance at which the cell is left, and returns false to stop.
    template <class Visitor>
    void WalkRay(const Ray& ray, float tMin, float tMax, Visitor visit);
    bool ClipToWorld(const Ray& ray, float maxDistance, float& tMin, float& tMax) const;
    void NextStamp();
    void Notify(Collider* collider);

    SpatialHash grid_{kDefaultCellSize};
    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> oversized_;
    std::vector<uint32_t> queued_, syncing_;
    // The latest changes of each layer, so that a question about one layer does not wade through the
    // changes of the others (place zones come and go by the hundred).
    struct Change {
        uint64_t number = 0;
        Bounds box;
    };
    struct LayerChanges {
        static constexpr size_t kKept = 256;
        std::vector<Change> ring;  // change k of the layer at k % kKept
        uint64_t written = 0;
    };
    std::array<LayerChanges, LayerMask::kLayerCount> changes_;
    uint64_t changeCount_ = 0;
    uint64_t changesFloor_ = 0;  // changes up to this one are forgotten (a reset)
    size_t lastSyncCount_ = 0;
    Bounds worldBounds_;  // holds every gridded collider; it grows, and starts over once the world empties
    bool worldEmpty_ = true;
    size_t presentCount_ = 0;
    uint64_t nextOrder_ = 1;
    uint64_t epoch_ = 1;
    uint32_t stamp_ = 0;
    QueryStats stats_;
    std::vector<uint32_t> scratch_;
    uint64_t hookId_ = 0;
    std::weak_ptr<int> hookToken_;  // expires when the engine drops its hooks (Engine::Reset)
    std::vector<std::pair<uint64_t, Observer>> observers_;
    uint64_t nextObserverId_ = 1;
    static PhysicsWorld* instance_;
};

}  // namespace hexmoor::platform

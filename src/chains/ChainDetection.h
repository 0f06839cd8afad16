#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "chains/BasicChainDetection.h"
#include "chains/Chain.h"
#include "chains/ChainCellAccessHexOfWorld.h"
#include "chains/ChainList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Rotation.h"

namespace hexmoor::chains {

// The chain tracker of the game scene: keeps the chains of every side type up to date as tiles are
// laid, turned, moved, removed, turned into others or restored, and answers the game's questions
// about them (see BasicChainDetection).
class ChainDetection : public platform::Component, public BasicChainDetection<board::HexOfWorld> {
public:
    using Base = BasicChainDetection<board::HexOfWorld>;
    using ChangedChains = std::vector<std::shared_ptr<Chain>>;

    // The end of every update through a tile.
    static inline platform::Event<> OnChainsChanged;
    // A placement was confirmed: the chains through the tile just laid (searched again at that
    // moment), and the tile.
    static inline platform::Event<const ChangedChains&, board::HexOfWorld*> OnChainGrow;
    // The tutorial chain test failed for the tile just laid.
    static inline platform::Event<board::HexOfWorld*> RepeatInstallationHexEvent;

    // Seconds between a removal and the search again through what is left of the chains.
    static constexpr float kDelayBeforeSearchAgain = 0.1f;

    // --- transport: boats on rivers, cars on roads, trains on rails ---
    // The live vehicles of each kind in order of creation; vehicle i is named i + 1 and its word.
    using VehicleList = std::vector<platform::Ref<platform::GameObject>>;
    VehicleList boats;
    VehicleList cars;
    VehicleList trains;
    std::shared_ptr<const platform::Template> boatPrefub;
    std::shared_ptr<const platform::Template> carPrefub;
    std::shared_ptr<const platform::Template> trainPrefub;
    // A tile of a river, road or rail chain is about to be removed.
    static inline platform::Event<board::HexOfWorld*> RemovingHexPositionFromWayPointEvent;

    void Awake() override;
    void OnDestroy() override;

    // Handlers (also callable directly).
    void UpdateChains(board::HexOfWorld* changedHex) { Base::UpdateChains(changedHex); }
    // A restored board: the chains of every restored tile, each chain searched once.
    void UpdateChainsOfRestoredHexes(const std::vector<board::HexOfWorld*>& hexes) { UpdateChainsOfAll(hexes); }
    void RemoveHexFromChains(board::HexOfWorld* hex) { Base::RemoveHexFromChains(hex); }
    void NewHexAddedToBoard(board::HexOfWorld* hex);
    void OnGhostHexPlacedOnBoard(board::HexOfWorld* hex);
    void OnFinishRotationOfHex(board::HexOfWorld* hex);
    void OnHexedWasMoved(board::HexOfWorld* first, board::HexOfWorld* second);
    // Turned into a recipe result: the tile leaves its chains before they are searched through it.
    void OnHexOverlayed(board::HexOfWorld* hex);
    // Right after a confirmation: the tile is offered to the vehicles whose route ends it links to,
    // and every transport chain through it that carries no vehicle gets one.
    void DefiningChainForTransport(board::HexOfWorld* hex);
    // A tile is about to be removed: the vehicles hear it once per transport chain that holds it.
    void FindRemovingHexPositionFromWayPoint(board::HexOfWorld* _deletedHex);
    // The tile of a chain of `type` (River, Road or Rails: the vehicle's) whose waypoint is the point.
    board::HexOfWorld* HexSearchByWayPoint(const platform::Vector3& point, SideType type) const;
    // Files a restored vehicle by its name word (" Car", " Boat", " Train"); any other files nothing.
    void AddNumberTransport(platform::GameObject* vehicle, std::string_view _namekey);
    // Takes a vehicle out of its list; the vehicles after it move down one number, so that names and
    // stored routes stay 1 to the count. Returns whether it was filed.
    bool RemoveTransport(platform::GameObject* vehicle);
    // The vehicles of a chain type's kind, none for a type without vehicles.
    VehicleList* VehiclesOf(SideType type);

    // The chain test of the first tutorial levels, after a confirmed placement there.
    void CheckingForPresenceOfChain(board::HexOfWorld* hex, SideType type, int32_t _numberRemainingHexes);

protected:
    bool isTutorialRunning() const override;
    std::optional<uint64_t> BoardChangesApartFrom(const board::HexOfWorld& cell) const override;
    void ScheduleCheckingForChainRemainingHexes() override;
    void ChainsChanged() override;

private:
    struct VehicleKind {
        VehicleList* list = nullptr;
        const platform::Template* prefub = nullptr;
        std::string_view nameWord;
        std::string_view countKey;
    };
    VehicleKind KindOf(SideType type);
    bool isChainWithVehicle(const Chain& chain, const VehicleList& vehicles) const;
    void CreateVehicle(const VehicleKind& kind, const Chain& chain, board::HexOfWorld* hex);
    void Subscribe(bool on);
    // Where the cells stood and what they showed at the latest update.
    static uint64_t BoardVersion();
    uint64_t boardAtLatestUpdate_ = 0;
    bool subscribed_ = false;
};

}  // namespace hexmoor::chains

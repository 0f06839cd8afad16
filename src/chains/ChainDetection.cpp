#include "chains/ChainDetection.h"

#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "board/UIDragAndDropZone.h"
#include "bonuses/UIBonusHex.h"
#include "bonuses/UIBonusesPanel.h"
#include "chains/Merge.h"
#include <algorithm>
#include <string>
#include <unordered_map>

#include "board/HexCellIndex.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "chains/Overlay.h"
#include "chains/Traffic.h"
#include "chains/TrafficRoutes.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Sequence.h"
#include "board/TutorialProgress.h"

namespace hexmoor::chains {

using board::BuildingCellDetection;
using board::HexOfWorld;

void ChainDetection::Awake() {
    CreateChainLists();
    Subscribe(true);
}

void ChainDetection::OnDestroy() { Subscribe(false); }

void ChainDetection::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    auto wire = [on, this](auto& event, auto method) {
        if (on) event.Subscribe(this, method);
        else event.Unsubscribe(this, method);
    };
    wire(BuildingCellDetection::OnGhostHexPlaced, &ChainDetection::OnGhostHexPlacedOnBoard);
    wire(board::UIDragAndDropZone::OnFinishRotate, &ChainDetection::OnFinishRotationOfHex);
    wire(BuildingCellDetection::OnCurrentHexFinishRotation, &ChainDetection::OnFinishRotationOfHex);
    wire(BuildingCellDetection::OnCurrentHexDestroyed, &ChainDetection::RemoveHexFromChains);
    wire(BuildingCellDetection::OnNewHexAddedToBoard, &ChainDetection::NewHexAddedToBoard);
    wire(bonuses::UIBonusHex::OnSelectHex, &ChainDetection::OnGhostHexPlacedOnBoard);
    wire(Merge::OnHexCreated, &ChainDetection::OnGhostHexPlacedOnBoard);
    wire(Merge::OnHexDestroyed, &ChainDetection::RemoveHexFromChains);
    wire(Overlay::OnHexWasOverlayed, &ChainDetection::OnHexOverlayed);
    wire(BuildingCellDetection::DefiningChainForTransportEvent, &ChainDetection::DefiningChainForTransport);
    wire(bonuses::UIBonusesPanel::FindRemovingHexPositionFromWayPointEvent,
         &ChainDetection::FindRemovingHexPositionFromWayPoint);
    wire(bonuses::UIBonusesPanel::OnHexesWasMoved, &ChainDetection::OnHexedWasMoved);
    wire(bonuses::UIBonusesPanel::RemoveHexEvent, &ChainDetection::RemoveHexFromChains);
    wire(BuildingCellDetection::CheckingForPresenceOfChainEvent, &ChainDetection::CheckingForPresenceOfChain);
    wire(BuildingCellDetection::СheckLevel1CompletedEvent, &ChainDetection::CheckingForPresenceOfChain);
    wire(persistence::SaveLoadFreeGame::CheckingChainsOfRestoredHexesEvent, &ChainDetection::UpdateChainsOfRestoredHexes);
}

// A confirmation pays the chains through the tile as it stands. What the latest update stored may be
// something else by now: after a turn or a lifted tile, the delayed search again through the old
// chain's tiles runs 0.1 s later and leaves that chain's search as the latest. When the latest
// update is the tile's own and neither the chains nor the board changed since, a search again would
// store the same chains: they are paid as they are.
void ChainDetection::NewHexAddedToBoard(HexOfWorld* hex) {
    if (!isLatestSearchThrough(hex) || boardAtLatestUpdate_ != BoardVersion()) UpdateChains(hex);
    OnChainGrow.Invoke(lastChangedChains, hex);
}

void ChainDetection::ChainsChanged() {
    boardAtLatestUpdate_ = BoardVersion();
    OnChainsChanged.Invoke();
}

uint64_t ChainDetection::BoardVersion() {
    return board::HexCellIndex::Get().changeCount() + HexOfWorld::sidesChangeCount();
}

// Where the cells stand comes from the index, which counts every change; the sides from the counts
// of all cells and of this one.
std::optional<uint64_t> ChainDetection::BoardChangesApartFrom(const HexOfWorld& cell) const {
    return board::HexCellIndex::Get().changeCount() + HexOfWorld::sidesChangeCount() - cell.ownSidesChangeCount();
}

void ChainDetection::OnGhostHexPlacedOnBoard(HexOfWorld* hex) { UpdateChains(hex); }

void ChainDetection::OnHexOverlayed(HexOfWorld* hex) {
    // A vehicle whose route the result no longer carries (a road turned into a forest, a bend that
    // leads elsewhere) has its route cut there, as by a removal.
    for (SideType type : {SideType::River, SideType::Road, SideType::Rails}) {
        const auto vehicles = *VehiclesOf(type);
        for (const auto& vehicle : vehicles)
            if (Traffic* traffic = vehicle ? vehicle->GetComponent<Traffic>() : nullptr;
                traffic && !traffic->isRouteLinkedThrough(hex))
                traffic->RemovingHexPositionFromWayPoint(hex);
    }
    // A result may break a link the old tile made: searching through it alone would leave the old
    // chains (and the quest scores read from them) standing.
    RemoveHexFromChains(hex);
    UpdateChains(hex);
}

void ChainDetection::OnFinishRotationOfHex(HexOfWorld* hex) {
    RemoveHexFromChains(hex);
    UpdateChains(hex);
}

void ChainDetection::OnHexedWasMoved(HexOfWorld* first, HexOfWorld* second) {
    RemoveHexFromChains(first);
    UpdateChains(first);
    RemoveHexFromChains(second);
    UpdateChains(second);
}

bool ChainDetection::isTutorialRunning() const { return board::TutorialProgress::Instance()->isTutorial; }

void ChainDetection::ScheduleCheckingForChainRemainingHexes() {
    platform::Ref<ChainDetection> self(this);
    platform::Sequence::Create()
        .AppendInterval(kDelayBeforeSearchAgain)
        .AppendCallback([self] {
            if (ChainDetection* tracker = self.get()) tracker->CheckingForChainRemainingHexes();
        })
        .SetTarget(this);
}

void ChainDetection::CheckingForPresenceOfChain(HexOfWorld* hex, SideType type, int32_t _numberRemainingHexes) {
    // The lesson is about the tile just laid: only the chains through it count, not a pair elsewhere.
    const BasicChainList<HexOfWorld>* list = ChainsOf(type);
    std::vector<ChainPtr> chains;
    if (list)
        for (const auto& chain : list->chains())
            if (chain && chain->isChainContainsHex(hex)) chains.push_back(chain);
    if (chains.empty()) {
        RepeatInstallationHexEvent.Invoke(hex);
        return;
    }
    board::GameSettings* settings = board::GameSettings::Instance();
    board::TutorialProgress* tutorial = board::TutorialProgress::Instance();
    const int32_t mission = settings ? settings->currentMissionIndex : -1;
    for (const auto& chain : chains) {
        if (chain->size() != 2) continue;
        if (mission == 0) tutorial->NextScreen();
        if (mission == 1) {
            if (_numberRemainingHexes > 0) {
                if (tutorial->currentScreen == tutorial->screenIndexBeforeMistakeInLevel2_1) tutorial->currentScreen += 1;
                tutorial->NextScreen();
            } else if (_numberRemainingHexes == 0) {
                RepeatInstallationHexEvent.Invoke(hex);
                return;  // the tile is gone
            }
        }
        if (mission == tutorial->indexFirstLevelWithRiver) {
            if (_numberRemainingHexes > 1) {
                tutorial->NextScreen();
            } else if (_numberRemainingHexes == 0) {
                RepeatInstallationHexEvent.Invoke(hex);
                return;
            } else if (_numberRemainingHexes == 1) {
                if (tutorial->currentScreen == tutorial->screenIndexBeforeMistakeInLevel9_1) tutorial->currentScreen += 1;
                tutorial->NextScreen();
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Transport

namespace {

board::HexCoord PlaceOf(const platform::Vector3& point) { return board::HexCoord::FromWorld(point); }

}  // namespace

ChainDetection::VehicleKind ChainDetection::KindOf(SideType type) {
    using persistence::PrefsKeys;
    switch (type) {
        case SideType::River: return {&boats, boatPrefub.get(), PrefsKeys::BOAT_NAME_WORD, PrefsKeys::NUMBER_BOATS};
        case SideType::Road: return {&cars, carPrefub.get(), PrefsKeys::CAR_NAME_WORD, PrefsKeys::NUMBER_CARS};
        case SideType::Rails: return {&trains, trainPrefub.get(), PrefsKeys::TRAIN_NAME_WORD, PrefsKeys::NUMBER_TRAINS};
        default: return {};
    }
}

ChainDetection::VehicleList* ChainDetection::VehiclesOf(SideType type) { return KindOf(type).list; }

// Members come in search order from the tile just laid: a chain with a vehicle is told by its first few.
bool ChainDetection::isChainWithVehicle(const Chain& chain, const VehicleList& vehicles) const {
    const TrafficRoutes& routes = TrafficRoutes::Get();
    return std::any_of(chain.chain.begin(), chain.chain.end(), [&](const platform::Ref<HexOfWorld>& member) {
        return member && routes.isRouteAt(PlaceOf(member->transform()->position()), &vehicles);
    });
}

void ChainDetection::DefiningChainForTransport(HexOfWorld* hex) {
    if (!platform::IsAlive(hex)) return;
    for (auto& [type, list] : allChains) {
        for (const ChainPtr& chain : list.ChainsWith(hex)) {
            const VehicleKind kind = KindOf(chain->chainType);
            if (!kind.list || !chain->isChainWithMovingTransport) continue;
            // A vehicle takes the tile only at a route end it links to: it is offered to those that
            // end next to it (or have no route of two points yet), in list order, each directly.
            for (Traffic* traffic : TrafficRoutes::Get().MayTake(*hex, kind.list))
                traffic->CheckingBeginningOrEndHexesChain(traffic->gameObject(), hex, chain->chainType);
            if (!isChainWithVehicle(*chain, *kind.list)) CreateVehicle(kind, *chain, hex);
        }
    }
}

// The new vehicle's route is the longest unbranched run through the tile that the chain's links
// give: for a two-tile chain the other tile then the tile itself.
void ChainDetection::CreateVehicle(const VehicleKind& kind, const Chain& chain, HexOfWorld* hex) {
    if (!kind.prefub || !*kind.prefub) return;
    std::unordered_map<board::HexCoord, HexOfWorld*, board::HexCoord::Hash> members;
    for (const auto& member : chain.chain)
        if (member) members.emplace(PlaceOf(member->transform()->position()), member.get());
    const platform::Vector3 start = Traffic::GetTransformPosition(hex);
    platform::GameObject* object = kind.prefub->Instantiate(start, platform::kIdentityRotation);
    Traffic* traffic = object ? object->GetComponent<Traffic>() : nullptr;
    if (!traffic) {
        if (object) platform::Destroy(object);
        return;
    }
    auto walk = [&](std::vector<HexOfWorld*>& path) {
        for (HexOfWorld* end = path.back(); end;) {
            HexOfWorld* next = nullptr;
            const board::HexCoord at = PlaceOf(end->transform()->position());
            for (board::Side side : board::kAllSides) {
                auto it = members.find(at.Neighbour(side));
                if (it == members.end() || std::find(path.begin(), path.end(), it->second) != path.end()) continue;
                if (!Traffic::AreLinked(end, it->second, chain.chainType)) continue;
                next = it->second;
                break;
            }
            if (next) path.push_back(next);
            end = next;
        }
    };
    std::vector<HexOfWorld*> ahead{hex};
    walk(ahead);
    std::vector<HexOfWorld*> path(ahead.rbegin(), ahead.rend());  // ends with the tile
    walk(path);
    std::reverse(path.begin(), path.end());  // the far end of `ahead` first ... the tile ... the rest
    kind.list->emplace_back(object);
    TrafficRoutes::Get().Filed(traffic, kind.list);
    object->SetName(persistence::PrefsKeys::VehicleName(static_cast<int>(kind.list->size()), kind.nameWord));
    if (board::GameSettings::isFreeModeNow()) platform::PlayerPrefs::SetInt(kind.countKey, static_cast<int32_t>(kind.list->size()));
    if (path.size() < 2 || !traffic->isActiveAndEnabled()) return;
    // The first two tiles make the route (the second at its start), the rest join at its far end.
    // Handed to the new vehicle alone: no other vehicle has a say in its route.
    traffic->CheckingBeginningOrEndHexesChain(object, path[1], chain.chainType);
    traffic->CheckingBeginningOrEndHexesChain(object, path[0], chain.chainType);
    for (size_t i = 2; i < path.size(); ++i) traffic->CheckingBeginningOrEndHexesChain(object, path[i], chain.chainType);
}

void ChainDetection::FindRemovingHexPositionFromWayPoint(HexOfWorld* _deletedHex) {
    if (!platform::IsAlive(_deletedHex)) return;
    for (auto& [type, list] : allChains)
        for (const ChainPtr& chain : list.ChainsWith(_deletedHex))
            if (isTransportType(chain->chainType)) RemovingHexPositionFromWayPointEvent.Invoke(_deletedHex);
}

// Waypoints stand at tile centres: the tile whose hexagon holds the point is the point's tile.
HexOfWorld* ChainDetection::HexSearchByWayPoint(const platform::Vector3& point, SideType type) const {
    const List* chains = ChainsOf(type);
    if (!chains) return nullptr;
    const board::HexCoord place = PlaceOf(point);
    for (const ChainPtr& chain : *chains)
        for (const auto& member : chain->chain)
            if (member && PlaceOf(member->transform()->position()) == place) return member.get();
    return nullptr;
}

void ChainDetection::AddNumberTransport(platform::GameObject* vehicle, std::string_view _namekey) {
    using persistence::PrefsKeys;
    if (!vehicle) return;
    VehicleList* list = _namekey == PrefsKeys::CAR_NAME_WORD    ? &cars
                        : _namekey == PrefsKeys::BOAT_NAME_WORD  ? &boats
                        : _namekey == PrefsKeys::TRAIN_NAME_WORD ? &trains
                                                                 : nullptr;
    if (!list) return;
    list->emplace_back(vehicle);
    TrafficRoutes::Get().Filed(vehicle->GetComponent<Traffic>(), list);
}

bool ChainDetection::RemoveTransport(platform::GameObject* vehicle) {
    using persistence::PrefsKeys;
    for (SideType type : {SideType::Road, SideType::River, SideType::Rails}) {
        const VehicleKind kind = KindOf(type);
        auto& list = *kind.list;
        auto it = std::find(list.begin(), list.end(), platform::Ref<platform::GameObject>(vehicle));
        if (it == list.end()) continue;
        const size_t oldCount = list.size();
        const size_t index = static_cast<size_t>(it - list.begin());
        list.erase(it);
        TrafficRoutes::Get().Unfiled(vehicle->GetComponent<Traffic>());
        const bool save = board::GameSettings::isFreeModeNow();
        for (size_t i = index; i < list.size(); ++i) {
            platform::GameObject* follower = list[i].get();
            if (!follower) continue;
            follower->SetName(PrefsKeys::VehicleName(static_cast<int>(i + 1), kind.nameWord));
            if (const Traffic* traffic = follower->GetComponent<Traffic>(); traffic && save)
                Traffic::SaveWayPointsEvent.Invoke(follower->name(), traffic->wayPoints);
        }
        if (save) {
            platform::PlayerPrefs::DeleteKey(PrefsKeys::WayPoints(PrefsKeys::VehicleName(static_cast<int>(oldCount), kind.nameWord)));
            platform::PlayerPrefs::SetInt(kind.countKey, static_cast<int32_t>(list.size()));
        }
        return true;
    }
    return false;
}

}  // namespace hexmoor::chains

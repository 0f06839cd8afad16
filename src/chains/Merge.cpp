/*
 * Runs merging as one coroutine set off by a confirmed placement. OnChainsChanged either starts
 * cr_merge or, while one is running, leaves a request in again_; cr_merge then takes one chain at
 * a time from NextChainToMerge until that returns an empty list. The work is spread over physics
 * steps, so tiles are held through Ref and tested again after a wait. Listeners hear of each
 * removed tile before it goes and of the bonus tile once its neighbours are updated.
 */
#include "chains/Merge.h"

#include <string>

#include "board/BuildingCellDetection.h"
#include "board/HexOfWorld.h"
#include "chains/ChainDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/Toggle.h"

namespace hexmoor::chains {

using board::BuildingCellDetection;
using board::HexOfWorld;
using platform::Ref;

void Merge::Awake() {
    if (!chainDetection) chainDetection = gameObject()->GetComponent<ChainDetection>();
    BuildingCellDetection::OnNewHexAddedToBoard.Subscribe(this, &Merge::OnChainsChanged);
    // Lets OnDestroy unsubscribe only what Awake subscribed.
    subscribed_ = true;
}

void Merge::OnDestroy() {
    if (subscribed_) BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(this, &Merge::OnChainsChanged);
    subscribed_ = false;
}

bool Merge::isOn() const { return toggleMerge && toggleMerge->isOn(); }

void Merge::OnChainsChanged(HexOfWorld* /*confirmed*/) {
    // The toggle is read before the request is noted, so a placement made while it is off does not
    // ask for another pass.
    if (!isOn() || !chainDetection) return;
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    StartRoutine(cr_merge());
}

// Returns copies of the members' refs, so the list stays usable while the merge takes the chain
// apart. An empty list means that nothing can merge and ends the caller's loop.
Merge::Members Merge::NextChainToMerge() {
    ChainDetection* tracker = chainDetection.get();
    if (!tracker) return {};
    // Chains cut by an earlier merge are searched again now rather than after the tracker's delay,
    // so what merges next never depends on how the frames fell.
    tracker->CheckingForChainRemainingHexes();
    const HexOfWorld* unconfirmed = BuildingCellDetection::lastCreatedCell.get();
    for (const auto& [type, list] : tracker->allChains) {
        if (type == SideType::Bonus || type == SideType::Nothing) continue;
        for (const auto& chain : list) {
            if (!chain || chain->size() < 3) continue;
            Members members;
            bool whole = true;
            for (const auto& member : chain->chain) {
                // A chain through the unconfirmed tile is no chain yet.
                if (!member || member.get() == unconfirmed) {
                    whole = false;
                    break;
                }
                members.push_back(member);
            }
            if (whole) return members;
        }
    }
    return {};
}

platform::Routine Merge::cr_merge() {
    co_await platform::NextPhysicsStep{};
    do {
        again_ = false;
        for (Members members = NextChainToMerge(); !members.empty(); members = NextChainToMerge()) {
            HexOfWorld* first = members.front().get();
            // Place and rotation are read now because the first tile is destroyed before the bonus
            // tile is created from them.
            const platform::Vector3 place = first->transform()->position();
            const platform::Quaternion rotation = first->transform()->rotation();
            // The looks slide; the cells keep their places until they go, so whatever finds a tile by
            // its place (its save slot, the vehicles) still finds it there.
            for (size_t i = 1; i < members.size(); ++i)
                if (HexOfWorld* tile = members[i].get(); tile && tile->modelContainer)
                    platform::DOMove(tile->modelContainer->transform(), place, kSlideSeconds);
            co_await platform::WaitSeconds{kSlideSeconds};

            // With five members, four looks slide for 0.2 s and then the five tiles go over five
            // physics steps.
            for (const Ref<HexOfWorld>& member : members) {
                HexOfWorld* tile = member.get();
                if (!tile) continue;
                // The tracker and the listeners get the tile before Destroy is called on it.
                if (ChainDetection* tracker = chainDetection.get()) tracker->FindRemovingHexPositionFromWayPoint(tile);
                OnHexDestroyed.Invoke(tile);
                // Copied while the tile still exists; the neighbours update a step later, and
                // those gone by then are skipped.
                std::vector<Ref<HexOfWorld>> neighbours;
                for (const auto& [side, neighbour] : tile->neightbours)
                    if (neighbour) neighbours.push_back(neighbour);
                platform::Destroy(tile->gameObject());
                co_await platform::NextPhysicsStep{};
                for (const auto& neighbour : neighbours)
                    if (neighbour) neighbour->UpdateNeightbours();
            }

            if (!hexPrefub || !*hexPrefub || !bonusConfig) continue;
            platform::GameObject* object = hexPrefub->Instantiate(place, rotation);
            HexOfWorld* bonus = object ? object->GetComponent<HexOfWorld>() : nullptr;
            if (!bonus) {
                if (object) platform::Destroy(object);
                continue;
            }
            // A quaternion of nearly zero length, such as (0, 0, 0, 0), describes no rotation, so
            // the identity replaces it.
            platform::Quaternion modelRotation = BuildingCellDetection::lastCreatedCellRotation;
            if (glm::length(modelRotation) < 1e-3f) modelRotation = platform::kIdentityRotation;
            bonus->ChangeModel(bonusConfig->data.Copy(), modelRotation);
            object->SetName("BonusHex " + std::to_string(platform::Random::Range(0, 1000000)));
            Ref<HexOfWorld> created(bonus);
            co_await platform::NextPhysicsStep{};
            if (!created) continue;
            created->SetDataAngle(created->currentDataAngle(), bonusConfig->data);
            created->UpdateNeightbours();
            for (const auto& [side, neighbour] : created->neightbours)
                if (neighbour) neighbour->UpdateNeightbours();
            OnHexCreated.Invoke(created.get());
        }
    } while (again_ && isOn());
    running_ = false;
    again_ = false;
}

}  // namespace hexmoor::chains

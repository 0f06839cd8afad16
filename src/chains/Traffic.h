#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/HexSideData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"
#include "platform/tween/Tween.h"

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

class ChainDetection;

// One vehicle: a boat, a car or a train shuttling along a route through the tiles of its chain.
// The route holds the waypoints of its tiles from `lastHex` (position 0) to `firstHex` (last
// position). It grows by one tile at an end that a new tile links to, and a removed tile cuts it.
class Traffic : public platform::Component {
public:
    using SideType = board::HexSideData::SideType;
    using Points = std::vector<platform::Vector3>;

    // World units a second, and how fast the vehicle turns to face where it drives (degrees a second).
    float speed = 0.6f;
    float turnSpeed = 360.0f;
    // The chain type the vehicle drives on: River for boats, Road for cars, Rails for trains.
    SideType chainType = SideType::Road;
    // The drawn vehicle, hidden while the route is being cut.
    platform::Ref<platform::GameObject> model;

    Points wayPoints;
    Points wayPointToMove;
    Points forCopy;
    int32_t indexWayPoint = 0;
    bool isMoveTransport = false;
    platform::Ref<board::HexOfWorld> firstHex;
    platform::Ref<board::HexOfWorld> lastHex;
    platform::Ref<ChainDetection> chainDetection;
    int32_t numberHexInTransportChain = 0;

    // Seconds between a removal and the restart on what is left (after the chain tracker's search).
    static constexpr float kDelayAfterCut = 0.15f;

    // In free mode, after a route changed: the vehicle's name and its route.
    static inline platform::Event<const std::string&, const Points&> SaveWayPointsEvent;

    ~Traffic() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void CheckingBeginningOrEndHexesChain(platform::GameObject* _transport, board::HexOfWorld* _currentHex,
                                          SideType _sideType);
    void Move();
    void BuildingWayOfMovement();
    static platform::Vector3 GetTransformPosition(const board::HexOfWorld* hex);
    bool isThisWayPointIsOnTheWay(const board::HexOfWorld* hex) const;
    bool isPointOnTheWay(const platform::Vector3& point) const;
    void AssigningFirstAndLastHexesAfterLoadingGame(board::HexOfWorld* hex);
    void RemovingHexPositionFromWayPoint(board::HexOfWorld* _deletedHex);
    void ReassigningWayPointToNewChain(board::HexOfWorld* _hexOnWhichTransport);
    void DestroyTransport();
    // Whether the route still runs through the tile: it shows the vehicle's type towards the route's
    // tiles before and after it. True for a tile not on the route.
    bool isRouteLinkedThrough(const board::HexOfWorld* hex) const;
    // Whether the vehicle waits out a cut.
    bool isCut() const { return !cutPoints_.empty(); }
    // Whether `to` lies beyond a side of `from` and both facing sides are of the vehicle's type.
    bool isLinked(const board::HexOfWorld* from, const board::HexOfWorld* to) const { return AreLinked(from, to, chainType); }
    static bool AreLinked(const board::HexOfWorld* from, const board::HexOfWorld* to, SideType type);

private:
    friend class TrafficInView;
    static constexpr size_t kNoViewSlot = static_cast<size_t>(-1);
    size_t viewSlot_ = kNoViewSlot;  // its entry in TrafficInView while enabled

    void Subscribe(bool on);
    void SaveRoute();
    void RestartAfterCut();
    void ShowModel(bool shown);

    bool subscribed_ = false;
    // The waypoints of the tiles removed since the cut began: more removals can arrive before the
    // restart (a merge takes a tile a physics step), and none of them may stay on the route.
    Points cutPoints_;
    // The rotation Move left facing `facedTarget_`, and where it left the vehicle: driving on along
    // the line towards the target, unmoved by anything else, the vehicle faces it still, and the turn
    // need not be worked out again each frame.
    platform::Quaternion faced_{0, 0, 0, 0};
    platform::Vector3 facedTarget_{0.0f};
    platform::Vector3 droveTo_{0.0f};
    platform::Tween cutDelay_;
};

}  // namespace hexmoor::chains

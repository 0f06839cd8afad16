#include "chains/Traffic.h"

#include <algorithm>

#include "board/GameSettings.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "board/SideHelper.h"
#include "chains/ChainDetection.h"
#include "chains/TrafficInView.h"
#include "chains/TrafficRoutes.h"
#include "chains/WayPoint.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/tween/DOTween.h"

namespace hexmoor::chains {

using board::HexCoord;
using board::HexOfWorld;
using platform::Vector3;

namespace {

bool isSamePoint(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Waypoints stand at tile centres, so two of them are one tile's when they fall in one hexagon.
bool isSameTile(const Vector3& a, const Vector3& b) { return HexCoord::FromWorld(a) == HexCoord::FromWorld(b); }

// Beyond a side of a turn of 45 degrees or more the vehicle turns on the spot before it drives on.
constexpr float kDriveWhileTurningDegrees = 45.0f;

}  // namespace

Traffic::~Traffic() {
    TrafficInView::Remove(this);
    TrafficRoutes::Get().Forget(this);
}

void Traffic::OnEnable() {
    Subscribe(true);
    TrafficInView::Add(this);
    if (!chainDetection) chainDetection = platform::FindObjectOfType<ChainDetection>();
}

void Traffic::OnDisable() {
    Subscribe(false);
    TrafficInView::Remove(this);
}

void Traffic::OnDestroy() {
    Subscribe(false);
    cutDelay_.Kill();
}

void Traffic::Subscribe(bool on) {
    if (subscribed_ == on) return;
    subscribed_ = on;
    auto wire = [on, this](auto& event, auto method) {
        if (on) event.Subscribe(this, method);
        else event.Unsubscribe(this, method);
    };
    wire(ChainDetection::RemovingHexPositionFromWayPointEvent, &Traffic::RemovingHexPositionFromWayPoint);
    wire(persistence::SaveLoadFreeGame::AssigningFirstAndLastHexesAfterLoadingGameEvent,
         &Traffic::AssigningFirstAndLastHexesAfterLoadingGame);
}

void Traffic::Update() {
    if (isMoveTransport) Move();
}

Vector3 Traffic::GetTransformPosition(const HexOfWorld* hex) {
    if (!hex) return Vector3(0.0f);
    if (platform::GameObject* model = hex->model())
        if (WayPoint* point = model->GetComponentInChildren<WayPoint>(true)) return point->Position();
    return hex->transform()->position();
}

bool Traffic::isPointOnTheWay(const Vector3& point) const {
    return std::any_of(wayPoints.begin(), wayPoints.end(), [&](const Vector3& p) { return isSameTile(p, point); });
}

bool Traffic::isThisWayPointIsOnTheWay(const HexOfWorld* hex) const {
    return platform::IsAlive(hex) && isPointOnTheWay(GetTransformPosition(hex));
}

bool Traffic::AreLinked(const HexOfWorld* from, const HexOfWorld* to, SideType type) {
    if (!platform::IsAlive(from) || !platform::IsAlive(to) || !from->data || !to->data) return false;
    const HexCoord a = HexCoord::FromWorld(from->transform()->position());
    const HexCoord b = HexCoord::FromWorld(to->transform()->position());
    for (board::Side side : board::kAllSides) {
        if (a.Neighbour(side) != b) continue;
        const board::HexSideData* own = from->data->GetSideData(side);
        const board::HexSideData* facing = to->data->GetSideData(board::SideHelper::GetAdjacedSide(side));
        return own && facing && own->type == type && facing->type == type;
    }
    return false;
}

bool Traffic::isRouteLinkedThrough(const HexOfWorld* hex) const {
    if (!platform::IsAlive(hex)) return true;
    const Vector3 point = GetTransformPosition(hex);
    for (size_t i = 0; i < wayPoints.size(); ++i) {
        if (!isSameTile(wayPoints[i], point)) continue;
        ChainDetection* tracker = chainDetection.get();
        if (!tracker) return true;
        for (size_t j : {i - 1, i + 1}) {
            if (j >= wayPoints.size()) continue;  // also i - 1 at the route's start
            const HexOfWorld* other = tracker->HexSearchByWayPoint(wayPoints[j], chainType);
            if (other && !AreLinked(hex, other, chainType)) return false;
        }
        return true;
    }
    return true;
}

// A tile offered to this vehicle enters its route only at an end it links to: the first end it
// links to, never both (a tile that closes a loop would put one tile on the route twice).
void Traffic::CheckingBeginningOrEndHexesChain(platform::GameObject* _transport, HexOfWorld* _currentHex,
                                               SideType _sideType) {
    if (_transport != gameObject() || !platform::IsAlive(_currentHex) || _sideType != chainType || isCut()) return;
    if (wayPoints.size() < 2) {
        const Vector3 point = GetTransformPosition(_currentHex);
        if (isPointOnTheWay(point)) return;
        if (!firstHex) firstHex = _currentHex;
        else if (!lastHex) lastHex = _currentHex;
        wayPoints.insert(wayPoints.begin(), point);
        forCopy.insert(forCopy.begin(), point);
        wayPointToMove = forCopy;
        isMoveTransport = true;
    } else {
        // The ends first: most offers go to vehicles far away, and the walk along the route is long.
        const bool atFirst = isLinked(firstHex.get(), _currentHex);
        if (!atFirst && !isLinked(lastHex.get(), _currentHex)) return;  // a branch: the route stays as it is
        const Vector3 point = GetTransformPosition(_currentHex);
        if (isPointOnTheWay(point)) return;
        if (atFirst) {
            firstHex = _currentHex;
            wayPoints.push_back(point);
        } else {
            lastHex = _currentHex;
            wayPoints.insert(wayPoints.begin(), point);
        }
    }
    SaveRoute();
    forCopy = wayPoints;
    TrafficRoutes::Get().Sync(*this);
    TrafficInView::RouteChanged(this);
}

void Traffic::SaveRoute() {
    if (board::GameSettings::isFreeModeNow()) SaveWayPointsEvent.Invoke(gameObject()->name(), wayPoints);
}

void Traffic::Move() {
    if (wayPointToMove.empty()) {
        isMoveTransport = false;
        return;
    }
    if (indexWayPoint < 0 || static_cast<size_t>(indexWayPoint) >= wayPointToMove.size()) indexWayPoint = 0;
    platform::Transform* t = transform();
    const Vector3 target = wayPointToMove[static_cast<size_t>(indexWayPoint)];
    const Vector3 position = t->position();
    Vector3 heading = target - position;
    heading.y = 0.0f;
    bool mayDrive = true;
    const bool stillFacing = target == facedTarget_ && position == droveTo_ && t->rotation() == faced_;
    if (!stillFacing && glm::dot(heading, heading) > 1e-8f) {
        const platform::Quaternion facing = platform::LookRotation(glm::normalize(heading));
        const platform::Quaternion turned = platform::RotateTowards(t->rotation(), facing, turnSpeed * platform::Time::deltaTime);
        t->SetRotation(turned);
        mayDrive = platform::QuaternionAngle(turned, facing) < kDriveWhileTurningDegrees;
        if (turned == facing) {
            faced_ = t->rotation();
            facedTarget_ = target;
        }
    }
    if (mayDrive) t->SetPosition(platform::Mathf::MoveTowards(position, target, speed * platform::Time::deltaTime));
    droveTo_ = t->position();
    if (isSamePoint(t->position(), target)) ++indexWayPoint;
    if (static_cast<size_t>(indexWayPoint) >= wayPointToMove.size()) {
        isMoveTransport = false;
        BuildingWayOfMovement();
    }
}

void Traffic::BuildingWayOfMovement() {
    // Reuses the path's storage: a trip's end costs no allocation once the route has been driven.
    wayPointToMove.assign(wayPoints.begin(), wayPoints.end());
    if (wayPoints.size() > 1) wayPointToMove.insert(wayPointToMove.end(), wayPoints.rbegin() + 1, wayPoints.rend());
    indexWayPoint = 0;
    const Vector3 position = transform()->position();
    for (size_t i = 0; i < wayPointToMove.size(); ++i)
        if (isSamePoint(wayPointToMove[i], position)) {
            indexWayPoint = static_cast<int32_t>(i);
            break;
        }
    isMoveTransport = !wayPointToMove.empty();
    TrafficRoutes::Get().Sync(*this);
    TrafficInView::RouteChanged(this);
}

void Traffic::AssigningFirstAndLastHexesAfterLoadingGame(HexOfWorld* hex) {
    // Every vehicle hears this event: only a tile of its own route may become one of its ends.
    if (!isThisWayPointIsOnTheWay(hex)) return;
    if (!firstHex) firstHex = hex;
    else if (!lastHex) lastHex = hex;
    TrafficRoutes::Get().Sync(*this);
}

void Traffic::RemovingHexPositionFromWayPoint(HexOfWorld* _deletedHex) {
    if (!isThisWayPointIsOnTheWay(_deletedHex)) return;
    const bool startsCut = !isCut();
    cutPoints_.push_back(GetTransformPosition(_deletedHex));
    if (!startsCut) return;
    isMoveTransport = false;
    ShowModel(false);
    firstHex.Reset();
    lastHex.Reset();
    TrafficRoutes::Get().Sync(*this);
    platform::Ref<Traffic> self(this);
    cutDelay_ = platform::DelayedCall(kDelayAfterCut, [self] {
        if (Traffic* traffic = self.get()) traffic->RestartAfterCut();
    });
}

// What is left after a cut: the route falls apart at every removed tile and at every point whose
// tile no longer stands in a chain of the vehicle's type. The part from the route's start is kept
// when it has two tiles or more, else the first such part after it; never a route across a gap.
void Traffic::RestartAfterCut() {
    ChainDetection* tracker = chainDetection.get();
    auto broken = [&](const Vector3& p) {
        if (std::any_of(cutPoints_.begin(), cutPoints_.end(), [&](const Vector3& c) { return isSameTile(c, p); }))
            return true;
        return !tracker || !tracker->HexSearchByWayPoint(p, chainType);
    };
    Points kept;
    Points part;
    for (const Vector3& p : wayPoints) {
        if (broken(p)) {
            if (part.size() >= 2) break;
            part.clear();
            continue;
        }
        part.push_back(p);
    }
    if (part.size() >= 2) kept = std::move(part);
    cutPoints_.clear();
    HexOfWorld* start = kept.empty() || !tracker ? nullptr : tracker->HexSearchByWayPoint(kept.front(), chainType);
    numberHexInTransportChain = tracker && start ? tracker->GetChainCountByHex(start) : 0;
    wayPointToMove.clear();
    wayPoints = std::move(kept);
    forCopy = wayPoints;
    ReassigningWayPointToNewChain(start);
}

void Traffic::ReassigningWayPointToNewChain(HexOfWorld* _hexOnWhichTransport) {
    if (wayPoints.size() < 2) {
        DestroyTransport();
        return;
    }
    transform()->SetPosition(wayPoints.front());
    ShowModel(true);
    if (ChainDetection* tracker = chainDetection.get())
        AssigningFirstAndLastHexesAfterLoadingGame(tracker->HexSearchByWayPoint(wayPoints.back(), chainType));
    AssigningFirstAndLastHexesAfterLoadingGame(_hexOnWhichTransport);
    SaveRoute();
    BuildingWayOfMovement();
}

void Traffic::DestroyTransport() {
    isMoveTransport = false;
    cutDelay_.Kill();
    if (ChainDetection* tracker = chainDetection.get()) tracker->RemoveTransport(gameObject());
    platform::Destroy(gameObject());
}

void Traffic::ShowModel(bool shown) {
    if (model) model->SetActive(shown);
}

}  // namespace hexmoor::chains

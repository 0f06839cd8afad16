#include "board/HexOfWorld.h"

#include <algorithm>

#include "board/BoardLayers.h"
#include "board/Border.h"
#include "board/BuildingCellDetection.h"
#include "board/HexCellIndex.h"
#include "board/HexCoord.h"
#include "board/HexModel.h"
#include "board/HexModelTemplate.h"
#include "board/HexZoneToBuild.h"
#include "board/ShownPlaceZones.h"
#include "board/UIDragAndDropZone.h"
#include "look/TileMeshFactory.h"
#include "persistence/PrefsKeys.h"
#include "board/TutorialProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/localization/Localization.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HexPrismCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::board {

using platform::GameObject;
using platform::Log;
using platform::Quaternion;
using platform::Vector3;

namespace {
constexpr float kFreePlaceRadius = 0.1f;
constexpr float kTurnDegrees = 60.0f;
constexpr std::string_view kCurrentWeatherKey = persistence::PrefsKeys::CURRENT_WEATHER;
constexpr float kSideLabelDistance = 0.3f;
// Where the weather effect hangs, above the cell's middle.
constexpr Vector3 kWeatherAnchor{0.0f, 0.6f, 0.0f};
// A zone's collider stays inside the place's hexagon, clear of the cells around it.
constexpr float kZoneColliderRadius = HexCoord::kOuterRadius * 0.9f;

// The records a cell holds are never shared; a cell without a record holds an empty one.
HexOfWorld::DataPtr PrivateCopy(const CellOfWorldData* source) {
    return source ? source->Copy() : std::make_shared<CellOfWorldData>();
}

// Destroys every child of `container`, detaching them first so a model created in the same frame
// is at once the first child.
void ClearChildren(GameObject* container) {
    if (!container) return;
    auto children = container->transform()->children();
    for (auto* child : children) {
        GameObject* go = child->gameObject();
        go->transform()->SetParent(nullptr, true);
        go->SetActive(false);
        platform::Destroy(go);
    }
}
// Every live cell hears the mode and drag-zone events through one subscription per event: a board
// of thousands of cells must not pay a scan of each event's handler list for every cell it tears
// down. Cells are told in no particular order; each one only shows or hides its own zones.
class CellListeners {
public:
    static CellListeners& Get() {
        // Never destroyed: cells may still go away while the program's statics are torn down.
        static CellListeners* listeners = new CellListeners;
        return *listeners;
    }
    void Add(HexOfWorld* cell, size_t& slot) {
        if (cells_.empty()) Subscribe();
        slot = cells_.size();
        cells_.push_back(cell);
        slots_.push_back(&slot);
    }
    void Remove(size_t& slot) {
        if (slot >= cells_.size() || slots_[slot] != &slot) return;
        const size_t last = cells_.size() - 1;
        cells_[slot] = cells_[last];
        slots_[slot] = slots_[last];
        *slots_[slot] = slot;
        cells_.pop_back();
        slots_.pop_back();
        slot = SIZE_MAX;
        if (cells_.empty()) Unsubscribe();
    }

private:
    void Subscribe() {
        Unsubscribe();  // exactly once, even if a subscription outlived the last cell
        GameMode::OnChangeMode.Subscribe(this, &CellListeners::ModeChanged);
        BuildingCellDetection::OnHexMoveOtherPlace.Subscribe(this, &CellListeners::LeftZone);
        UIDragAndDropZone::OnPointerExitZone.Subscribe(this, &CellListeners::LeftZone);
        UIDragAndDropZone::OnPointerEnterZone.Subscribe(this, &CellListeners::EnteredZone);
    }
    void Unsubscribe() {
        GameMode::OnChangeMode.Unsubscribe(this, &CellListeners::ModeChanged);
        BuildingCellDetection::OnHexMoveOtherPlace.Unsubscribe(this, &CellListeners::LeftZone);
        UIDragAndDropZone::OnPointerExitZone.Unsubscribe(this, &CellListeners::LeftZone);
        UIDragAndDropZone::OnPointerEnterZone.Unsubscribe(this, &CellListeners::EnteredZone);
    }
    // Only the modes that hide every place zone concern the cells, and only the zones shown need it.
    void ModeChanged(GameMode::Mode mode) {
        if (HexOfWorld::isModeHidingPlaceZones(mode)) HideShownZones();
    }
    // A drag start: the cells closed in on every side have no zone to show and are passed by, so a
    // big board costs its cells next to free places.
    void LeftZone(bool isPressed) {
        std::vector<HexOfWorld*> open;
        for (HexOfWorld* cell : cells_)
            if (!cell->isClosedIn()) open.push_back(cell);
        for (HexOfWorld* cell : open)
            if (platform::IsAlive(cell)) cell->OnPointerLeftDragAndDropZone(isPressed);
    }
    // Back over the tray: only the zones shown have anything to hide.
    void EnteredZone(bool isPressed) {
        if (isPressed) HideShownZones();
    }
    void HideShownZones() {
        for (HexZoneToBuild* zone : ShownPlaceZones::Snapshot()) {
            zone->gameObject()->SetActive(false);
            ShownPlaceZones::Hidden(zone);
        }
    }

    std::vector<HexOfWorld*> cells_;
    std::vector<size_t*> slots_;
};
}  // namespace

void HexOfWorld::setCurrentDataAngle(int32_t angle) {
    _currentDataAngle = angle;
    if (data) data->currentAngle = angle;
}

void HexOfWorld::Awake() {
    // GameMode.OnChangeMode -> GameModeWasChanged; BuildingCellDetection.OnHexMoveOtherPlace and
    // UIDragAndDropZone.OnPointerExitZone -> OnPointerLeftDragAndDropZone;
    // UIDragAndDropZone.OnPointerEnterZone -> OnPointerEnterDragAndDropZone.
    CellListeners::Get().Add(this, listenerSlot_);
    HexCellIndex::Get();  // listening before this cell's collider is first synced
    UpdateTexts();
    Init();
}

HexOfWorld::~HexOfWorld() { CellListeners::Get().Remove(listenerSlot_); }

void HexOfWorld::OnDestroy() {
    CellListeners::Get().Remove(listenerSlot_);
    // While the program's statics go, the physics world (and with it the index's feed) may be gone.
    if (platform::PhysicsWorld::Existing()) {
        OpenNeighbours();
        HexCellIndex::Get().Forget(this);
    }
}

void HexOfWorld::OnDisable() {
    if (platform::PhysicsWorld::Existing()) OpenNeighbours();
}

void HexOfWorld::OpenNeighbours() {
    // Its place comes free: the cells around it may show a zone there again.
    const HexCellIndex& index = HexCellIndex::Get();
    for (Side side : kAllSides)
        if (HexOfWorld* neighbour = index.NeighbourOf(*this, side)) neighbour->closedIn_ = false;
}

// ---------------------------------------------------------------------------------------------
// Tile

void HexOfWorld::Init() {
    data = PrivateCopy(startData ? &startData->data : nullptr);
    SidesChanged();
    data->gameObject = gameObject();
    _currentDataAngle = data->currentAngle;
    isQuestHex = false;
    UpdateText();
    ReplaceModel(nullptr);
    turnOffAllPlaceZones();
    OnFinishLoading.Invoke();
}

void HexOfWorld::ChangeModel(const DataPtr& newData, const Quaternion& rotation) {
    UpdateData(newData);
    // A cell keeps its first model for life: every tile kind shares one model shape.
    if (model()) RepaintModel();
    else ReplaceModel(&rotation);
    OnChangeModel.Invoke();
}

void HexOfWorld::UpdateData(const DataPtr& newData) {
    data = PrivateCopy(newData.get());
    SidesChanged();
    data->gameObject = gameObject();
    // The turn counter follows the record, so a turn after taking a turned record stays in step.
    _currentDataAngle = data->currentAngle;
    UpdateText();
    UpdateQuestText();
}

GameObject* HexOfWorld::model() const {
    if (!modelContainer) return nullptr;
    auto* first = modelContainer->transform()->GetChild(0);
    return first ? first->gameObject() : nullptr;
}

void HexOfWorld::ReplaceModel(const Quaternion* worldRotation) {
    hexModel.Reset();
    if (!modelContainer) return;
    ClearChildren(modelContainer.get());
    // Every tile kind shares one model shape: a kind without its own model takes the common one.
    const auto& prefub = data->prefub && *data->prefub ? data->prefub : HexModelTemplate::Shared();
    GameObject* created = prefub->Instantiate(modelContainer->transform());
    if (!created) return;
    hexModel = created->GetComponent<HexModel>();
    modelBaseRotation_ = created->transform()->localRotation();
    if (worldRotation) SetModelWorldRotation(*worldRotation);
    RepaintModel();
}

void HexOfWorld::SetModelWorldRotation(const Quaternion& rotation) {
    GameObject* shown = model();
    if (!shown || glm::dot(rotation, rotation) <= 1e-6f) return;
    shown->transform()->SetRotation(glm::normalize(rotation));
    modelBaseRotation_ = shown->transform()->localRotation();
}

void HexOfWorld::RepaintModel() {
    if (HexModel* painter = hexModel.get()) painter->UpdateSides(*data);
}

int32_t HexOfWorld::GetScoreBySideType(HexSideData::SideType sideType) const {
    int32_t sum = 0;
    for (const auto& [side, entry] : data->sidesData)
        if (entry && entry->sideData && entry->sideData->type == sideType) sum += entry->sideData->scores;
    return sum;
}

bool HexOfWorld::isContainsSide(HexSideData::SideType sideType) const { return data->isSideContains(sideType); }

void HexOfWorld::SidesChanged() {
    ++sidesChanges_;
    ++ownSidesChanges_;
    sideKindsOf_ = nullptr;
}

const SideKinds& HexOfWorld::ReadSideKinds() const {
    sideKinds_ = data ? SideKinds(*data) : SideKinds();
    sideKindsOf_ = data.get();
    return sideKinds_;
}

bool HexOfWorld::isHexNeightbourOfHex(const HexOfWorld* hex) const {
    if (!hex) return false;
    for (const auto& [side, neighbour] : neightbours)
        if (neighbour.get() == hex) return true;
    return false;
}

bool HexOfWorld::isHasFreeSide() const {
    for (const auto& [side, neighbour] : neightbours)
        if (!neighbour) return true;
    return false;
}

BuildingCellDetection* HexOfWorld::PlacementController() {
    // Looked up when needed rather than when each cell is created: building a big board must not
    // scan the scene once per cell.
    if (!buildingCellDetection) buildingCellDetection = platform::FindObjectOfType<BuildingCellDetection>();
    return buildingCellDetection.get();
}

void HexOfWorld::OnButtonOkayPressed() {
    if (BuildingCellDetection* controller = PlacementController()) controller->OnOkay();
}

// ---------------------------------------------------------------------------------------------
// Neighbourhood

Vector3 HexOfWorld::SpawnPointPosition(Side side) const {
    return transform()->TransformPoint(HexCoord::NeighbourOffset(side));
}

const std::array<HexCoord, kSideCount>& HexOfWorld::NeighbourPlaces() const {
    if (!neighbourPlacesKnown_) {
        for (Side side : kAllSides) neighbourPlaces_[static_cast<size_t>(side)] = HexCoord::FromWorld(SpawnPointPosition(side));
        neighbourPlacesKnown_ = true;
    }
    return neighbourPlaces_;
}

const std::vector<platform::Collider*>& HexOfWorld::CellCollidersAround(const Vector3& point, float radius) const {
    // One buffer for every query: a neighbour refresh runs twelve of them and must stay cheap.
    static std::vector<platform::Collider*> found;
    platform::PhysicsWorld::Get().OverlapSphere(point, radius, platform::LayerMask(cellOfWorldMask), found);
    return found;
}

bool HexOfWorld::isPlaceFreeFromWorldCell(Side side) const {
    // On the board layer the index holds the cells as the queries see them: one lookup a place where
    // a drag start would run an overlap test for every side of every cell.
    if (cellOfWorldMask == BoardLayers::kCellOfWorldMask) return !HexCellIndex::Get().NeighbourOf(*this, side);
    for (const platform::Collider* collider : CellCollidersAround(SpawnPointPosition(side), kFreePlaceRadius))
        if (collider && collider->gameObject() != gameObject()) return false;
    return true;
}

HexOfWorld* HexOfWorld::GetNeightbourInWorld(Side side) const { return HexCellIndex::Get().NeighbourOf(*this, side); }

// The index answers as the overlap queries would (it holds what the last physics step synced), for
// the price of one lookup a side; nothing at all while neither the index nor the cell changed.
void HexOfWorld::UpdateNeightbours() {
    const HexCellIndex& index = HexCellIndex::Get();
    const auto& places = NeighbourPlaces();
    // The table holds while nothing came to or left its six places: one lookup, where a refresh
    // after any change anywhere on the board would pay six. Off a ring (never on the board's grid),
    // any change of the index counts.
    if (neighboursKnown_ && neighboursKnownMask_ == cellOfWorldMask && neighboursKnownPlaces_ == places) {
        const uint64_t changed = neighboursKnownRing_ ? index.ChangeCountAround(*this, neighboursKnownCentre_) : index.changeCount();
        if (changed <= neighboursKnownAt_) return;
    }
    neighboursKnown_ = true;
    neighboursKnownAt_ = index.changeCount();
    neighboursKnownMask_ = cellOfWorldMask;
    neighboursKnownPlaces_ = places;
    neighboursKnownRing_ = HexCellIndex::CentreOf(places, neighboursKnownCentre_);
    for (Side side : kAllSides) {
        HexOfWorld* found = index.NeighbourOf(*this, side);
        // Most refreshes find what the table holds: only a change pays for a new reference.
        if (const auto* held = neightbours.find(side); !held || held->get() != found) neightbours.Set(side, found);
    }
}

bool HexOfWorld::isAllConnectionsOkayWithNeightbours(const CellOfWorldData& tile) const {
    return isAllConnectionsOkay(tile, [this](Side side) -> const CellOfWorldData* {
        const auto* entry = neightbours.find(side);
        const HexOfWorld* neighbour = entry ? entry->get() : nullptr;
        return neighbour ? neighbour->data.get() : nullptr;
    });
}

bool HexOfWorld::isAllConnectionsOkayWithNeightbours() const { return isAllConnectionsOkayWithNeightbours(*data); }

std::vector<Side> HexOfWorld::ConflictingSides() const {
    std::vector<Side> sides;
    if (!data) return sides;
    for (Side side : kAllSides) {
        const auto* entry = neightbours.find(side);
        const HexOfWorld* neighbour = entry ? entry->get() : nullptr;
        if (neighbour && neighbour->data && !data->isConnectionOkayWith(side, *neighbour->data)) sides.push_back(side);
    }
    return sides;
}


HexZoneToBuild* HexOfWorld::PlaceZone(Side side) {
    if (const auto* entry = emptyCells.find(side); entry && *entry) return entry->get();
    if (!makesPlaceZones) return nullptr;
    GameObject* zoneObject = gameObject()->CreateChild("Zone " + std::string(SideName(side)), HexCoord::NeighbourOffset(side));
    zoneObject->SetLayer(BoardLayers::kPlaceZone);
    // Hidden before its components join, so they wake when it is first shown.
    zoneObject->SetActive(false);
    auto* zoneCollider = zoneObject->AddComponent<platform::HexPrismCollider>();
    zoneCollider->SetRadius(kZoneColliderRadius);
    zoneCollider->SetHeight(kColliderHeight);
    auto* zone = zoneObject->AddComponent<HexZoneToBuild>();
    zone->parentCell = this;
    zone->side = side;
    emptyCells.Set(side, zone);
    return zone;
}

void HexOfWorld::changePlaceZoneState(Side side, bool state) {
    const auto* entry = emptyCells.find(side);
    HexZoneToBuild* zone = entry ? entry->get() : nullptr;
    // A zone never made has never been shown: there is nothing to hide.
    if (!zone && (!state || !makesPlaceZones)) return;
    bool shown = state && isPlaceFreeFromWorldCell(side);
    if (shown)
        if (Border* border = Border::Active()) shown = border->isPositionInsideBorder(SpawnPointPosition(side));
    if (!zone) {
        if (!shown) return;
        zone = PlaceZone(side);
    }
    zone->gameObject()->SetActive(shown);
    if (shown) ShownPlaceZones::Shown(zone);
    else ShownPlaceZones::Hidden(zone);
}

void HexOfWorld::turnOffAllPlaceZones() {
    for (Side side : kAllSides) changePlaceZoneState(side, false);
}

void HexOfWorld::turnOnAllPlaceZones() {
    // The unconfirmed tile never offers places of its own.
    if (BuildingCellDetection::lastCreatedCell.get() == this) return;
    for (Side side : kAllSides) changePlaceZoneState(side, true);
}

HexOfWorld* HexOfWorld::SpawnCellOfWorld(Side side, const Quaternion& rotation) {
    changePlaceZoneState(side, false);
    if (!isPlaceFreeFromWorldCell(side)) return nullptr;
    if (!prefubCellOfWorld || !*prefubCellOfWorld) {
        Log::Error("HexOfWorld: no cell template to spawn beyond " + std::string(SideName(side)));
        return nullptr;
    }
    GameObject* created = prefubCellOfWorld->Instantiate(SpawnPointPosition(side), rotation);
    HexOfWorld* cell = created ? created->GetComponent<HexOfWorld>() : nullptr;
    if (!cell) {
        Log::Error("HexOfWorld: the cell template has no HexOfWorld");
        return nullptr;
    }
    cell->UpdateNeightbours();
    UpdateNeightbours();
    return cell;
}

// ---------------------------------------------------------------------------------------------
// Turning

// A turn knocks like the tile being set down.
void HexOfWorld::PlayTurnSound() {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->PlayPlace();
}

void HexOfWorld::RotateLeft() {
    if (isRotating) return;
    data->RotateSidesLeft();
    SidesChanged();
    setCurrentDataAngle(CellOfWorldData::AngleAfterLeftTurn(_currentDataAngle));
    PlayTurnSound();
    RotateModelLeft();
}

void HexOfWorld::RotateRight() {
    if (isRotating) return;
    data->RotateSidesRight();
    SidesChanged();
    setCurrentDataAngle(CellOfWorldData::AngleAfterRightTurn(_currentDataAngle));
    PlayTurnSound();
    RotateModelRight();
}

void HexOfWorld::RotateModelLeft() {
    if (isRotating || !gameObject()->activeInHierarchy()) return;
    StartRoutine(cr_turnWait());
    turnModelRoutine_ = StartRoutine(cr_turnModel(kTurnDegrees));
    // The first tutorial screens show the Place button once the player has turned the tile.
    TutorialProgress* tutorial = TutorialProgress::Instance();
    if (tutorial && tutorial->isTutorial && tutorial->currentScreen <= 1) EnableButtonInTutorialEvent.Invoke();
}

void HexOfWorld::RotateModelRight() {
    if (isRotating || !gameObject()->activeInHierarchy()) return;
    StartRoutine(cr_turnWait());
    turnModelRoutine_ = StartRoutine(cr_turnModel(-kTurnDegrees));
}

platform::Routine HexOfWorld::cr_turnWait() {
    isRotating = true;
    co_await platform::WaitSeconds{rotateSpeed};
    isRotating = false;
    co_await platform::NextPhysicsStep{};
    UpdateNeightbours();
    UpdateText();
    if (BuildingCellDetection* controller = PlacementController()) controller->UpdatePlaceButton();
    OnFinishRotation.Invoke(transform()->rotation());
}

// Turns the model about the cell's up axis (a left turn is clockwise seen from above), then puts it
// back to its resting pose painted with the turned record, which looks the same: the record alone
// decides what the tile shows.
platform::Routine HexOfWorld::cr_turnModel(float degrees) {
    platform::Ref<GameObject> turning = model();
    const Quaternion start = modelBaseRotation_;
    const float duration = std::max(rotateSpeed, 0.0f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!turning) co_return;
        const float t = elapsed / duration;
        const float eased = t * t * (3.0f - 2.0f * t);
        turning->transform()->SetLocalRotation(platform::AngleAxis(degrees * eased, {0, 1, 0}) * start);
        co_await platform::NextFrame{};
        elapsed += platform::Time::deltaTime;
    }
    if (!turning) co_return;
    turning->transform()->SetLocalRotation(start);
    RepaintModel();
}

void HexOfWorld::RotateLeftNewHexInFreeGame(int32_t numberOfTimes) {
    for (int32_t i = 0; i < numberOfTimes; ++i) {
        data->RotateSidesLeft();
        SidesChanged();
        setCurrentDataAngle(CellOfWorldData::AngleAfterLeftTurn(_currentDataAngle));
    }
    RepaintModel();
}

void HexOfWorld::SetDataAngle(int32_t angle, const CellOfWorldData& fromData) {
    data = CellOfWorldData::CopyWithAngle(fromData, angle);
    SidesChanged();
    data->gameObject = gameObject();
    setCurrentDataAngle(angle);
    UpdateText();
    UpdateTexts();
    if (GameObject* shown = model()) {
        RepaintModel();
        if (angle >= 60) {
            const Vector3 euler = shown->transform()->localEulerAngles();
            Log::Info("Change angle to " + std::to_string(angle) + "hexagonModelTransform rotation: (" +
                      std::to_string(euler.x) + ", " + std::to_string(euler.y) + ", " + std::to_string(euler.z) + ")");
        }
    }
}

void HexOfWorld::SetAngle60() { SetDataAngle(60, startData ? startData->data : CellOfWorldData{}); }
void HexOfWorld::SetAngle120() { SetDataAngle(120, startData ? startData->data : CellOfWorldData{}); }
void HexOfWorld::SetAngle180() { SetDataAngle(180, startData ? startData->data : CellOfWorldData{}); }
void HexOfWorld::SetAngle240() { SetDataAngle(240, startData ? startData->data : CellOfWorldData{}); }
void HexOfWorld::SetAngle300() { SetDataAngle(300, startData ? startData->data : CellOfWorldData{}); }
void HexOfWorld::SetAngle360() { SetDataAngle(0, startData ? startData->data : CellOfWorldData{}); }

// ---------------------------------------------------------------------------------------------
// Quest

GameObject* HexOfWorld::questBadge() const {
    const platform::TextLabel* label = questText.get();
    if (!label) return nullptr;
    platform::Transform* parent = label->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

void HexOfWorld::MakeQuestHex(chains::QuestHexDataConfig* questConfig) {
    if (!questConfig) {
        Log::Error("questConfig == null");
        return;
    }
    MakeQuestBadge()->SetActive(true);
    startQuestConfig = questConfig;
    isQuestHex = true;
    questData = questConfig->questData.Copy();
    UpdateQuestText();
}

void HexOfWorld::MakeNormalHex() {
    isQuestHex = false;
    startQuestConfig.Reset();
    questData.reset();
    if (platform::TextLabel* label = questText.get()) label->text.clear();
    if (GameObject* badge = questBadge()) badge->SetActive(false);
}

void HexOfWorld::UpdateQuestScore(int32_t currentScore) {
    if (questData) questData->currentScore = currentScore;
    UpdateQuestText();
}

bool HexOfWorld::isQuestScoreLowerThenNeed() const { return questData && questData->currentScore < questData->requireScore; }
bool HexOfWorld::isQuestScoreCorrect() const { return questData && questData->currentScore == questData->requireScore; }
bool HexOfWorld::isQuestScoreHigherThenNeed() const { return questData && questData->currentScore > questData->requireScore; }

GameObject* HexOfWorld::MakeQuestBadge() {
    if (GameObject* badge = questBadge()) return badge;
    GameObject* badge = look::TileMeshFactory::CreateQuestBadge(transform(), "");
    questText = badge->transform()->Find("Text")->gameObject()->GetComponent<platform::TextLabel>();
    // The kind's icon sits on the top of the badge's ring, clear of the count.
    GameObject* icon = badge->CreateChild("Icon", Vector3(0.0f, 0.3f, 0.0f));
    auto* iconSprite = icon->AddComponent<platform::SpriteRenderer>();
    iconSprite->size = {0.22f, 0.22f};
    iconSprite->sortingOrder = 2;
    questIcon = iconSprite;
    badge->SetActive(false);
    return badge;
}

void HexOfWorld::SetFrameShown(bool shown) {
    if (!hexFrame && shown) hexFrame = gameObject()->CreateChild("HexFrame", Vector3(0.0f));
    if (hexFrame) hexFrame->SetActive(shown);
}

void HexOfWorld::UpdateQuestText() {
    if (!isQuestHex || !questData) {
        if (GameObject* badge = questBadge()) badge->SetActive(false);
        if (platform::TextLabel* label = questText.get()) label->text.clear();
        return;
    }
    MakeQuestBadge()->SetActive(true);
    platform::TextLabel* label = questText.get();
    if (isQuestScoreLowerThenNeed()) label->color = kQuestLowerColor;
    else if (isQuestScoreCorrect()) label->color = kQuestCorrectColor;
    else label->color = kQuestHigherColor;
    label->text = std::to_string(questData->currentScore) + "/" + std::to_string(questData->requireScore);
    if (platform::SpriteRenderer* icon = questIcon.get()) icon->sprite = questData->questIcon;
    UpdateHexTaskUIEvent.Invoke(this);
}

// ---------------------------------------------------------------------------------------------
// Appearance

void HexOfWorld::UpdateText() {
    for (Side side : kAllSides) {
        const auto* entry = textTitles.find(side);
        platform::TextLabel* label = entry ? entry->get() : nullptr;
        if (!label) continue;
        const HexSideData* kind = data ? data->GetSideData(side) : nullptr;
        label->text = kind && !kind->localization.empty() ? platform::Localization::Get(kind->localization) : std::string();
        label->color = kind ? kind->textColor : platform::Vector4(0.0f);
    }
}

void HexOfWorld::UpdateTexts() {
    if (drawTextNames && !textTitlesCanvas) {
        MakeSideTitles();
        UpdateText();
    }
    if (textTitlesCanvas) textTitlesCanvas->SetActive(drawTextNames);
}

void HexOfWorld::MakeSideTitles() {
    GameObject* titles = gameObject()->CreateChild("SideTitles", Vector3(0.0f, 0.2f, 0.0f));
    textTitlesCanvas = titles;
    for (Side side : kAllSides) {
        GameObject* title = titles->CreateChild("Title " + std::string(SideName(side)),
                                    HexCoord::NeighbourOffset(side) * kSideLabelDistance);
        auto* label = title->AddComponent<platform::TextLabel>();
        label->size = 0.08f;
        textTitles.Set(side, label);
    }
}

void HexOfWorld::SetWeatherParticleEffect() {
    if (!data || !data->isHexWithWeatherParticleEffects) return;
    const std::string weather = platform::PlayerPrefs::GetString(kCurrentWeatherKey);
    if (weather == "Autumn") CreateParticleSystem(effectAutumn);
    else if (weather == "Summer") CreateParticleSystem(effectSummer);
}

void HexOfWorld::CreateParticleSystem(const std::shared_ptr<const platform::Template>& effect) {
    if (isTheWeatherHasBeenCreated) return;
    if (!effect || !*effect) {
        Log::Warning("HexOfWorld: no weather effect on " + gameObject()->name());
        return;
    }
    if (!spawnPointWeatherConditions) spawnPointWeatherConditions = gameObject()->CreateChild("WeatherAnchor", kWeatherAnchor);
    platform::Transform* anchor = spawnPointWeatherConditions->transform();
    GameObject* created = effect->Instantiate(anchor->position(), platform::kIdentityRotation);
    if (!created) return;
    created->transform()->SetParent(anchor, true);
    created->SetActive(true);
    for (platform::ParticleSystem* particles : created->GetComponentsInChildren<platform::ParticleSystem>()) particles->Play();
    isTheWeatherHasBeenCreated = true;
}

// ---------------------------------------------------------------------------------------------
// Handlers

bool HexOfWorld::isModeHidingPlaceZones(GameMode::Mode mode) {
    return mode == GameMode::Mode::CameraControl || mode == GameMode::Mode::DrugAndDropRelesed ||
           mode == GameMode::Mode::EditCell;
}

void HexOfWorld::GameModeWasChanged(GameMode::Mode mode) {
    if (isModeHidingPlaceZones(mode)) turnOffAllPlaceZones();
}

void HexOfWorld::OnPointerLeftDragAndDropZone(bool isPressed) {
    if (!isPressed) return;
    turnOnAllPlaceZones();
    // A board cell with no free place beyond any side shows none until a neighbour goes. The
    // unconfirmed tile is passed by above without a look at its places.
    if (this == BuildingCellDetection::lastCreatedCell.get() || gameObject()->layer() != BoardLayers::kCellOfWorld ||
        cellOfWorldMask != BoardLayers::kCellOfWorldMask)
        return;
    for (Side side : kAllSides)
        if (isPlaceFreeFromWorldCell(side)) return;
    closedIn_ = true;
}

void HexOfWorld::OnPointerEnterDragAndDropZone(bool isPressed) {
    if (isPressed) turnOffAllPlaceZones();
}

}  // namespace hexmoor::board

#include "board/BuildingCellDetection.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/GameSettings.h"
#include "board/GameStyle.h"
#include "board/HexOfWorld.h"
#include "input/CameraBoardBounds.h"
#include "board/HexUIPreview.h"
#include "board/HexZoneToBuild.h"
#include "board/IInteractble.h"
#include "board/SingletonHexCollection.h"
#include "board/UIDragAndDropZone.h"
#include "chains/QuestsTracker.h"
#include "input/InputManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/DOTween.h"
#include "board/TutorialProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedText.h"

namespace hexmoor::board {

using platform::Collider;
using platform::GameObject;
using platform::Log;
using platform::Quaternion;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using Mode = GameMode::Mode;

namespace {

constexpr float kCameraTravelToTileSeconds = 0.5f;
constexpr float kCameraResetSeconds = 0.3f;

bool IsExactlyZero(const Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
bool IsExactlyIdentity(const Quaternion& q) { return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }
bool IsZeroQuaternion(const Quaternion& q) { return q.w == 0.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

// The world rotation given to every tile put down: that of the first child of the model holder.
Quaternion ModelRotation(const Ref<GameObject>& modelContainer) {
    if (!modelContainer) return platform::kIdentityRotation;
    platform::Transform* first = modelContainer->transform()->GetChild(0);
    return first ? first->rotation() : platform::kIdentityRotation;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

void BuildingCellDetection::Awake() {
    input = input::InputManager::Instance();
    gameMode = GameMode::Instance();
    if (buttonPlace) buttonPlace->gameObject()->SetActive(false);
    Plane = platform::Plane(transform()->up(), transform()->position());

    UIDragAndDropZone::OnDrugAndDropRelesed.Subscribe(this, &BuildingCellDetection::DrugAndDropRelesed);
    UIDragAndDropZone::OnPointerExitZone.Subscribe(this, &BuildingCellDetection::DrugAndDropExitZone);
    UIDragAndDropZone::OnPointerEnterZone.Subscribe(this, &BuildingCellDetection::DrugAndDropEnterZone);
    HexOfWorld::EnableButtonInTutorialEvent.Subscribe(this, &BuildingCellDetection::EnableButtonPlace);
    if (input) {
        input->OnEndPrimaryTouch.Subscribe(this, &BuildingCellDetection::OnEndTouch);
        input->OnStartPrimaryTouch.Subscribe(this, &BuildingCellDetection::OnStartTouch);
    }
    chains::QuestsTracker::IsMissionCompletedEvent.Subscribe(this, &BuildingCellDetection::MissionsCompleted);
    if (buttonPlace) buttonPlace->onClick.Subscribe(this, &BuildingCellDetection::OnOkay);
}

void BuildingCellDetection::Start() {
    if (MissionIndex() == 1 && RunningTutorial()) TutorialNextScreen();
}

void BuildingCellDetection::OnDestroy() {
    UIDragAndDropZone::OnDrugAndDropRelesed.Unsubscribe(this, &BuildingCellDetection::DrugAndDropRelesed);
    UIDragAndDropZone::OnPointerExitZone.Unsubscribe(this, &BuildingCellDetection::DrugAndDropExitZone);
    UIDragAndDropZone::OnPointerEnterZone.Unsubscribe(this, &BuildingCellDetection::DrugAndDropEnterZone);
    HexOfWorld::EnableButtonInTutorialEvent.Unsubscribe(this, &BuildingCellDetection::EnableButtonPlace);
    if (input) {
        input->OnEndPrimaryTouch.Unsubscribe(this, &BuildingCellDetection::OnEndTouch);
        input->OnStartPrimaryTouch.Unsubscribe(this, &BuildingCellDetection::OnStartTouch);
    }
    chains::QuestsTracker::IsMissionCompletedEvent.Unsubscribe(this, &BuildingCellDetection::MissionsCompleted);
    if (buttonPlace) buttonPlace->onClick.Unsubscribe(this, &BuildingCellDetection::OnOkay);
}

// ---------------------------------------------------------------------------------------------
// Touches

void BuildingCellDetection::OnStartTouch(Vector2 position, float /*time*/) {
    if (!isPointerOverUI() && gameMode && gameMode->currentMode() != Mode::BonusOverlaySelectHex) {
        Collider* hit = nullptr;
        if (isRayCastObject(position, hit)) {
            IInteractble* tappable = Tappable(hit);
            if (!tappable) {
                EnterCameraMode();
            } else if (auto* cell = dynamic_cast<HexOfWorld*>(tappable);
                       cell && cell == lastCreatedCell.get() && !isDrugAndDropZone) {
                isClickOnPlacedCell = true;
            }
        }
    }
    lastCreatedCellStartPositionScreenCoords = position;
    StopRoutine(touch1Corutine);  // a touch never has two drag routines
    touch1Corutine = StartRoutine(cr_TouchDrag());
}

platform::Routine BuildingCellDetection::cr_TouchDrag() {
    while (true) {
        const Vector2 current = input ? input->PrimoryTouchScreenPosition() : lastCreatedCellStartPositionScreenCoords;
        const float moved = glm::distance(current, lastCreatedCellStartPositionScreenCoords);
        if (!isDrugAndDropZone && moved > kLiftDistancePixels && isClickOnPlacedCell) {
            isMoved = true;
            if (lastCreatedCell && !drugAndDropObject) {
                // Lifting the unconfirmed tile: it goes back to the hand and floats under the finger.
                EnterCameraMode();
                SpawnDragAndDropObject();
                if (gameMode) gameMode->setCurrentMode(Mode::DrugAndDropStart);
                StartRoutine(cr_HexMoveOtherPlace());
            }
        }
        if (HexOfWorld* floating = drugAndDropObject.get()) {
            floating->transform()->SetPosition(PlanePosition(current));
            floating->turnOffAllPlaceZones();
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine BuildingCellDetection::cr_HexMoveOtherPlace() {
    co_await platform::NextPhysicsStep{};
    OnHexMoveOtherPlace.Invoke(true);
}

void BuildingCellDetection::OnEndTouch(Vector2 position, float /*time*/) {
    StopRoutine(touch1Corutine);
    const Mode mode = gameMode ? gameMode->currentMode() : Mode::CameraControl;

    if (mode != Mode::BonusOverlaySelectHex && drugAndDropObject) {
        platform::Destroy(drugAndDropObject->gameObject());
        drugAndDropObject.Reset();
        SetPlaceButtonTakesDrops(true);
        if (!isDrugAndDropZone && isClickOnPlacedCell && isMoved) {
            ReleaseLiftedTile(position);
            return;
        }
        isMoved = false;
        isClickOnPlacedCell = false;
    }

    if (isPointerOverUI()) return;

    Collider* hit = nullptr;
    if (!isRayCastObject(position, hit)) {
        if (mode == Mode::BonusOverlaySelectHex) {
            CallSwipeActions(position, nullptr);
        } else {
            if (isPlaceButtonShown()) EnterCameraMode();
            HideBonusScreenEvent.Invoke();
        }
        return;
    }

    IInteractble* tappable = Tappable(hit);
    if (auto* cell = dynamic_cast<HexOfWorld*>(tappable)) {
        switch (mode) {
            case Mode::CameraControl:
            case Mode::DrugAndDropStart:
            case Mode::DrugAndDropRelesed:
            case Mode::EditCell: {
                // A turn requested while one runs is dropped: turning only the picture or announcing
                // an unturned tile would put the hand and the board out of step.
                if (cell != lastCreatedCell.get() || cell->isRotating) break;
                if (buttonPlace) buttonPlace->interactable = false;
                cell->RotateLeft();
                if (UIDragAndDropZone* zone = DragZone()) {
                    if (HexOfWorld* preview = zone->currentCellPreview.get()) {
                        preview->UpdateData(cell->data);
                        preview->RotateModelLeft();
                    }
                }
                OnCurrentHexFinishRotation.Invoke(cell);
                break;
            }
            case Mode::BonusAction: OnHexSelectedBonusMode.Invoke(cell); break;
            case Mode::BonusOverlaySelectHex: CallSwipeActions(position, cell); break;
        }
    } else if (auto* picture = dynamic_cast<HexUIPreview*>(tappable)) {
        OnHexUIPreviewSelected.Invoke(picture);
    } else if (!tappable) {
        if (mode == Mode::BonusOverlaySelectHex) CallSwipeActions(position, nullptr);
        else EnterCameraMode();
    }
    // A bonus waits for a tile: a tap that picks none cancels it rather than leaving it armed.
    if (mode == Mode::BonusAction && !dynamic_cast<HexOfWorld*>(tappable)) HideBonusScreenEvent.Invoke();
}

// A lifted tile that lands on a place zone stays there as the new unconfirmed tile; released
// anywhere else it stays in the hand (it left the board when it was lifted) and the board is idle.
// The zones are read before any mode change hides them.
void BuildingCellDetection::ReleaseLiftedTile(Vector2 position) {
    isClickOnPlacedCell = false;
    isMoved = false;
    DrugAndDropRelesed(position);
    if (!lastCreatedCell && gameMode && gameMode->currentMode() != Mode::CameraControl) EnterCameraMode();
}

void BuildingCellDetection::CallSwipeActions(Vector2 position, HexOfWorld* cell) {
    if (position.x < lastCreatedCellStartPositionScreenCoords.x) OnHexSwipeLeft.Invoke(cell);
    else if (position.x > lastCreatedCellStartPositionScreenCoords.x) OnHexSwipeRight.Invoke(cell);
}

// ---------------------------------------------------------------------------------------------
// The floating tile and the drag zone

void BuildingCellDetection::SpawnDragAndDropObject() {
    if (drugAndDropObject) return;
    if (!ghostPrefub || !*ghostPrefub) {
        Log::Error("BuildingCellDetection: no template for the floating tile (ghostPrefub)");
        return;
    }
    GameObject* object = ghostPrefub->Instantiate(transform());
    HexOfWorld* floating = object ? object->GetComponent<HexOfWorld>() : nullptr;
    if (!floating) {
        Log::Error("BuildingCellDetection: the floating tile template has no HexOfWorld");
        if (object) platform::Destroy(object);
        return;
    }
    drugAndDropObject = floating;
    SetPlaceButtonTakesDrops(false);
    SetAllBonusButtonsStateEvent.Invoke(false);

    UIDragAndDropZone* zone = DragZone();
    if (!zone) return;
    if (HexOfWorld* preview = zone->currentCellPreview.get(); preview && preview->data)
        floating->ChangeModel(preview->data, preview->transform()->rotation());
    floating->transform()->SetRotation(ModelRotation(modelContainer));
    if (auto* deck = SingletonHexCollection::Instance(); deck && deck->isCurrentHexQuest())
        floating->MakeQuestHex(deck->GetCurrentHexQuestConfig());
    Play(collaborators.playPickup);
    // Touch rays must pass through the tile under the finger to reach the place zones below it.
    for (Collider* collider : object->GetComponentsInChildren<Collider>(true)) {
        collider->SetEnabled(false);
        platform::Destroy(collider);
    }
}

void BuildingCellDetection::DrugAndDropExitZone(bool isPressed) {
    if (!isPressed) return;
    isDrugAndDropZone = true;
    SpawnDragAndDropObject();
}

void BuildingCellDetection::DrugAndDropEnterZone(bool isPressed) {
    if (!isPressed || !drugAndDropObject) return;
    isDrugAndDropZone = false;
    platform::Destroy(drugAndDropObject->gameObject());
    drugAndDropObject.Reset();
    SetPlaceButtonTakesDrops(true);
}

void BuildingCellDetection::DrugAndDropRelesed(Vector2 position) {
    isDrugAndDropZone = false;
    if (!isPointerOverUI()) {
        if (!isEnoughtHexsInDeck()) return;
        Collider* hit = nullptr;
        if (isRayCastObject(position, hit)) {
            IInteractble* tappable = Tappable(hit);
            if (auto* zone = dynamic_cast<HexZoneToBuild*>(tappable)) {
                PutTileOnZone(zone);
                return;
            }
            if (auto* cell = dynamic_cast<HexOfWorld*>(tappable)) {
                if (OnHexDropedOverOtherHex.HasListeners() && cell->data) {
                    cell->data->gameObject = cell->gameObject();
                    Play(collaborators.playPlace);
                    auto* deck = SingletonHexCollection::Instance();
                    OnHexDropedOverOtherHex.Invoke(cell->data, deck ? deck->GetCurentHexDatafromPreview() : nullptr);
                }
            } else if (tappable) {
                return;  // a tile picture
            }
        }
    }
    EnterCameraMode();
}

HexOfWorld* BuildingCellDetection::PutTileOnZone(HexZoneToBuild* zone) {
    HexOfWorld* parent = zone->parentCell.get();
    if (!parent) return nullptr;
    const Quaternion rotation = ModelRotation(modelContainer);
    HexOfWorld* cell = parent->SpawnCellOfWorld(zone->side, rotation);
    if (!cell) return nullptr;  // the place was taken in the meantime

    // Only the tilt of the holder carries over to the cell itself.
    Quaternion upright = cell->transform()->rotation();
    upright.y = 0.0f;
    upright.z = 0.0f;
    const float length = glm::length(upright);
    cell->transform()->SetRotation(length > 0.0f ? upright / length : platform::kIdentityRotation);

    for (const auto& [side, neighbour] : cell->neightbours)
        if (neighbour) neighbour->UpdateNeightbours();

    UpdateNeightboursOfLastedCreatedCellAfterDestroy();

    if (gameMode) gameMode->setCurrentMode(Mode::EditCell);
    lastCreatedCell = cell;
    cell->turnOffAllPlaceZones();

    if (auto* deck = SingletonHexCollection::Instance()) {
        cell->ChangeModel(deck->GetCurentHexDatafromPreview(), rotation);
        if (deck->isCurrentHexQuest()) cell->MakeQuestHex(deck->GetCurrentHexQuestConfig());
    }

    if (TutorialProgress* tutorial = RunningTutorial(); tutorial && tutorial->currentScreen <= 0) TutorialNextScreen();
    else SetPlaceButtonShown(true);
    if (collaborators.followPlaceButton) collaborators.followPlaceButton(cell->transform());

    cell->gameObject()->SetName("Hex " + std::to_string(platform::Random::Range(0, 1000000)));

    // An unconfirmed tile shows no quest badge and no effects until it is confirmed.
    if (cell->questText) cell->questText->text.clear();
    if (platform::GameObject* badge = cell->questBadge()) badge->SetActive(false);
    cell->effectsHex.clear();
    if (cell->spawnPointWeatherConditions)
        for (platform::Transform* child : cell->spawnPointWeatherConditions->transform()->children())
            platform::Destroy(child->gameObject());

    Play(collaborators.playPlace);
    StartRoutine(cr_AfterPlace(cell));
    return cell;
}

platform::Routine BuildingCellDetection::cr_AfterPlace(Ref<HexOfWorld> cell) {
    co_await platform::NextPhysicsStep{};
    // Only a tile that is still the unconfirmed one is announced: one discarded, lifted or
    // confirmed in the meantime must not reach the chains as a new ghost.
    const bool stillUnconfirmed = cell && cell.get() == lastCreatedCell.get();
    if (gameMode && gameMode->currentMode() != Mode::BonusOverlaySelectHex && OnGhostHexPlaced.HasListeners() &&
        stillUnconfirmed) {
        CameraLookAtObject(cell->transform());
        OnGhostHexPlaced.Invoke(cell.get());
    }
    UpdatePlaceButton();
}

// ---------------------------------------------------------------------------------------------
// Camera mode and the unconfirmed tile

void BuildingCellDetection::EnterCameraMode() {
    if (!IsExactlyZero(startCameraPosition) && !IsExactlyIdentity(startCameraRotation)) CameraResetPosition();
    if (gameMode) gameMode->setCurrentMode(Mode::CameraControl);
    UpdateNeightboursOfLastedCreatedCellAfterDestroy();
    SetPlaceButtonShown(false);
    Play(collaborators.playThrow);
    SetAllBonusButtonsStateEvent.Invoke(true);
}

void BuildingCellDetection::UpdateNeightboursOfLastedCreatedCellAfterDestroy() {
    HexOfWorld* tile = lastCreatedCell.get();
    if (!tile) return;
    // From here on nobody may see the discarded tile as the unconfirmed one, even in this frame.
    lastCreatedCell.Reset();
    TakeBackHex(tile);
}

void BuildingCellDetection::TakeBackHex(HexOfWorld* tile) {
    if (!tile) return;
    if (lastCreatedCell.get() == tile) lastCreatedCell.Reset();
    OnCurrentHexDestroyed.Invoke(tile);
    std::vector<Ref<HexOfWorld>> neighbours;
    for (const auto& [side, neighbour] : tile->neightbours)
        if (neighbour) neighbours.push_back(neighbour);
    platform::Destroy(tile->gameObject());
    StartRoutine(cr_RefreshNeightbours(std::move(neighbours)));
}

platform::Routine BuildingCellDetection::cr_RefreshNeightbours(std::vector<Ref<HexOfWorld>> cells) {
    co_await platform::NextFrame{};
    for (auto& cell : cells)
        if (cell) cell->UpdateNeightbours();
}

// ---------------------------------------------------------------------------------------------
// Place button and confirmation

void BuildingCellDetection::EnableButtonPlace() { SetPlaceButtonShown(true); }

void BuildingCellDetection::UpdatePlaceButton() {
    HexOfWorld* tile = lastCreatedCell.get();
    if (!tile) {
        SetPlaceButtonShown(false);
        return;
    }
    const bool fits = tile->isAllConnectionsOkayWithNeightbours();
    if (buttonPlace) buttonPlace->interactable = fits;
    if (placeTextLocalization) placeTextLocalization->SetKey(fits ? PLACE_ID_LOCALIZATION : NO_CHAIN_ID_LOCALIZATION);
}

void BuildingCellDetection::OnOkay() {
    HexOfWorld* tile = lastCreatedCell.get();
    if (!tile) return;
    if (!tile->isAllConnectionsOkayWithNeightbours()) {
        Log::Error("Chain connection error, cancel placement!!");
        return;
    }
    confirmedCell_ = tile;
    OnNewHexAddedToBoard.Invoke(tile);
    PlayEffects(tile);
    tile->SetWeatherParticleEffect();
    DefiningChainForTransportEvent.Invoke(tile);
    if (RunningTutorial()) {
        ActionsInTutorialLevel1();
        ActionsInTutorialLevel2();
        ActionInTutorialLevel9();
    }
    lastCreatedCell.Reset();
    if (gameMode) gameMode->setCurrentMode(Mode::CameraControl);
    SetPlaceButtonShown(false);
    Play(collaborators.playPlace);
    PlayVibrationEvent.Invoke();
    СheckingForLose();
    SetAllBonusButtonsStateEvent.Invoke(true);
    CheckingStatusUIHexPreviewCurrentEvent.Invoke();
    Ref<BuildingCellDetection> self(this);
    cameraReturn_.Kill();
    cameraReturn_ = platform::DelayedCall(durationUpdateCameraAfterHexInstalling, [self] {
        if (self) self->CameraResetPosition();
    });
    confirmedCell_.Reset();
}

void BuildingCellDetection::PlayEffects(HexOfWorld* tile) {
    for (platform::ParticleSystem* effect : tile->gameObject()->GetComponentsInChildren<platform::ParticleSystem>())
        tile->effectsHex.emplace_back(effect);
    for (const auto& effect : tile->effectsHex)
        if (effect) effect->Play();
}

// ---------------------------------------------------------------------------------------------
// Tutorial hooks and the lose check

int32_t BuildingCellDetection::LeftHexs() const {
    auto* deck = SingletonHexCollection::Instance();
    return deck ? deck->LeftHexsInDeck() : 0;
}

void BuildingCellDetection::ActionsInTutorialLevel1() {
    if (MissionIndex() != 0) return;
    TutorialProgress* tutorial = TutorialProgress::Instance();
    if (tutorial && tutorial->currentScreen < tutorial->screenIndexBeforeMistakeInLevel1 - 1) TutorialNextScreen();
    if (LeftHexs() == 0) СheckLevel1CompletedEvent.Invoke(confirmedCell_.get(), HexSideData::SideType::City, 0);
}

void BuildingCellDetection::ActionsInTutorialLevel2() {
    if (MissionIndex() != 1) return;
    const int32_t left = LeftHexs();
    if (left == 1) CheckingForPresenceOfChainEvent.Invoke(confirmedCell_.get(), HexSideData::SideType::City, 1);
    else if (left == 0) CheckingForPresenceOfChainEvent.Invoke(confirmedCell_.get(), HexSideData::SideType::City, 0);
}

void BuildingCellDetection::ActionInTutorialLevel9() {
    TutorialProgress* tutorial = TutorialProgress::Instance();
    if (!tutorial || MissionIndex() != tutorial->indexFirstLevelWithRiver) return;
    const int32_t left = LeftHexs();
    auto* deck = SingletonHexCollection::Instance();
    if (deck && deck->startHexAmount == left + 1) TutorialNextScreen();
    if (left == 1) CheckingForPresenceOfChainEvent.Invoke(confirmedCell_.get(), HexSideData::SideType::River, 1);
    else if (left == 0) CheckingForPresenceOfChainEvent.Invoke(confirmedCell_.get(), HexSideData::SideType::River, 0);
}

void BuildingCellDetection::СheckingForLose() {
    if (RunningTutorial()) return;
    auto* settings = GameSettings::Instance();
    if (!settings || settings->currentGameMode != GameStyle::GlobalMapMission) return;
    if (LeftHexs() != 0 || isMissionCompleted_) return;
    LoseGameEvent.Invoke();
}

bool BuildingCellDetection::isEnoughtHexsInDeck() const { return LeftHexs() > 0; }

// ---------------------------------------------------------------------------------------------
// Rays and the drag plane

bool BuildingCellDetection::isRayCastObject(Vector2 position, Collider*& hit) const {
    hit = nullptr;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    const platform::Ray ray = camera->ScreenPointToRay(Vector3(position, 0.0f));
    const std::optional<platform::RaycastHit> result = platform::Physics::Raycast(ray, rayLength, layerMask);
    hit = result ? result->collider : nullptr;
    return hit != nullptr;
}

IInteractble* BuildingCellDetection::Tappable(Collider* collider) {
    if (!collider) return nullptr;
    return collider->gameObject()->GetComponentInParent<IInteractble>();
}

Vector3 BuildingCellDetection::PlanePosition(Vector2 screenPosition) const {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return Vector3(0.0f);
    const platform::Ray ray = camera->ScreenPointToRay(Vector3(screenPosition, 0.0f));
    float enter = 0.0f;
    return Plane.Raycast(ray, enter) ? ray.GetPoint(enter) : Vector3(0.0f);
}

// ---------------------------------------------------------------------------------------------
// Camera moves

namespace {

// The part of the view the interface leaves free, as the camera's board bounds know it.
platform::Vector4 FreeViewport(const platform::Camera& camera) {
    const auto* bounds = camera.GetComponent<input::CameraBoardBounds>();
    return bounds ? bounds->FreeViewport(camera) : input::CameraBoardBounds::DefaultFreeViewport();
}

// The horizontal move after which the camera, standing at `position` with `rotation`, would show
// `point` in the free part of the view.
Vector3 ShiftToShowFrom(platform::Camera& camera, const Vector3& position, const Quaternion& rotation,
                        const Vector3& point) {
    platform::Transform* cam = camera.transform();
    const Vector3 position0 = cam->position();
    const Quaternion rotation0 = cam->rotation();
    cam->SetPositionAndRotation(position, rotation);
    const Vector3 shift = input::CameraBoardBounds::ShiftToShow(camera, point, FreeViewport(camera));
    cam->SetPositionAndRotation(position0, rotation0);
    return shift;
}

}  // namespace

void BuildingCellDetection::CameraLookAtObject(platform::Transform* target) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera || !target) return;
    platform::Transform* cam = camera->transform();
    cameraMove_.Kill();
    cameraTurn_.Kill();
    // A return still due from the tile before would take the view to a pose saved for this one.
    cameraReturn_.Kill();
    cameraTarget_ = target->position();
    hasCameraTarget_ = true;
    // The view slides, never tilts: turning to a tile low on the screen would tip the board under
    // the tray. A tile already seen in the part of the view the interface leaves free, with the
    // places round it, needs no move at all.
    startCameraPosition = cam->position();
    startCameraRotation = cam->rotation();
    const Vector3 shift = input::CameraBoardBounds::ShiftToShow(*camera, cameraTarget_, FreeViewport(*camera));
    if (shift == Vector3(0.0f)) return;
    // The view stays with the new tile, and does so from the start of the glide: a return that
    // comes before the glide ends must not go back to the view that hid the tile.
    startCameraPosition = cam->position() + shift;
    cameraMove_ = platform::DOMove(cam, startCameraPosition, kCameraTravelToTileSeconds);
}

void BuildingCellDetection::CameraResetPosition() {
    // "Zero" means there is no pose to return to; travelling to the origin would lose the board.
    if (IsExactlyZero(startCameraPosition) && (IsExactlyIdentity(startCameraRotation) || IsZeroQuaternion(startCameraRotation)))
        return;
    platform::Camera* camera = platform::Camera::main();
    if (camera) {
        const Quaternion rotation = IsZeroQuaternion(startCameraRotation) ? camera->transform()->rotation() : startCameraRotation;
        Vector3 to = startCameraPosition;
        // A pose saved before the tile went down may no longer show it (the window changed, a merge
        // or another move came in between): the return keeps the tile in the free part of the view.
        if (hasCameraTarget_) to += ShiftToShowFrom(*camera, to, rotation, cameraTarget_);
        cameraMove_.Kill();
        cameraTurn_.Kill();
        cameraMove_ = platform::DOMove(camera->transform(), to, kCameraResetSeconds);
        if (!IsZeroQuaternion(startCameraRotation))
            cameraTurn_ = platform::DORotateQuaternion(camera->transform(), startCameraRotation, kCameraResetSeconds);
    }
    hasCameraTarget_ = false;
    startCameraRotation = platform::kIdentityRotation;
    startCameraPosition = Vector3(0.0f);
}

// ---------------------------------------------------------------------------------------------
// Small helpers and seams

UIDragAndDropZone* BuildingCellDetection::DragZone() {
    // Looked up once, not on every tap: a scene search costs as much as the board is big.
    if (!dragZone_) dragZone_ = platform::FindObjectOfType<UIDragAndDropZone>();
    return dragZone_.get();
}

bool BuildingCellDetection::isPointerOverUI() const { return input && input->isPointerOverUI(); }

bool BuildingCellDetection::isPlaceButtonShown() const { return buttonPlace && buttonPlace->gameObject()->activeSelf(); }

void BuildingCellDetection::SetPlaceButtonTakesDrops(bool takes) {
    if (!buttonPlace) return;
    auto* group = buttonPlace->GetComponent<platform::CanvasGroup>();
    if (!group) group = buttonPlace->gameObject()->AddComponent<platform::CanvasGroup>();
    // While a tile floats the button may stand over a free place: the drop must reach the place, and
    // the place must show through.
    group->blocksRaycasts = takes;
    group->alpha = takes ? 1.0f : kPlaceButtonAlphaWhileDragging;
}

void BuildingCellDetection::SetPlaceButtonShown(bool shown) {
    if (buttonPlace) buttonPlace->gameObject()->SetActive(shown);
}

TutorialProgress* BuildingCellDetection::RunningTutorial() {
    TutorialProgress* tutorial = TutorialProgress::Instance();
    return tutorial && tutorial->isTutorial ? tutorial : nullptr;
}

void BuildingCellDetection::TutorialNextScreen() {
    if (TutorialProgress* tutorial = TutorialProgress::Instance()) tutorial->NextScreen();
}

void BuildingCellDetection::Play(const std::function<void()>& sound) {
    if (sound) sound();
}

int32_t BuildingCellDetection::MissionIndex() const {
    auto* settings = GameSettings::Instance();
    return settings ? settings->currentMissionIndex : -1;
}

}  // namespace hexmoor::board

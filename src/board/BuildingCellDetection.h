#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/CellOfWorldData.h"
#include "board/GameMode.h"
#include "board/HexSideData.h"
#include "board/SideMap.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Plane.h"
#include "platform/math/Rotation.h"
#include "platform/tween/Tween.h"

namespace hexmoor::platform {
class Button;
class Collider;
class LocalizedText;
class Transform;
}  // namespace hexmoor::platform

namespace hexmoor::input {
class InputManager;
}

namespace hexmoor::board {

class HexOfWorld;
class HexUIPreview;
class HexZoneToBuild;
class IInteractble;
class TutorialProgress;
class UIDragAndDropZone;

// Turns touches into placements: the floating tile of a drag, the unconfirmed tile on the board,
// its turns and lifting, the Place button and the announcement of a confirmed tile.
class BuildingCellDetection : public platform::Component {
public:
    using DataPtr = std::shared_ptr<CellOfWorldData>;

    static constexpr const char* PLACE_ID_LOCALIZATION = "Place";
    static constexpr const char* NO_CHAIN_ID_LOCALIZATION = "NoChain";
    // A touch that began on the unconfirmed tile lifts it once it has moved farther than this.
    static constexpr float kLiftDistancePixels = 10.0f;

    // The parts of the game the controller calls at fixed points but which live elsewhere (the
    // sounds, the Place button's follower). Unset entries do nothing, so the controller plays on a
    // board without them.
    struct Collaborators {
        std::function<void()> playPickup;
        std::function<void()> playPlace;
        std::function<void()> playThrow;
        std::function<void(platform::Transform*)> followPlaceButton;
    };
    static inline Collaborators collaborators;

    // Designer settings.
    float rayLength = 100.0f;
    uint32_t layerMask = 0xFFFFFFFFu;
    platform::Ref<platform::Button> buttonPlace;
    platform::Ref<platform::LocalizedText> placeTextLocalization;
    float durationUpdateCameraAfterHexInstalling = 1.0f;
    std::shared_ptr<const platform::Template> ghostPrefub;
    platform::Ref<platform::GameObject> modelContainer;

    // Taken when created.
    platform::Ref<input::InputManager> input;
    platform::Ref<GameMode> gameMode;

    // The unconfirmed tile; none when there is none.
    static inline platform::Ref<HexOfWorld> lastCreatedCell;
    // The last world rotation the current-tile picture reported after a turn; all zeros at first.
    static inline platform::Quaternion lastCreatedCellRotation{0.0f, 0.0f, 0.0f, 0.0f};

    // Touch state.
    platform::Vector2 lastCreatedCellStartPositionScreenCoords{0.0f};
    bool isMoved = false;
    bool isClickOnPlacedCell = false;
    bool isDrugAndDropZone = false;
    platform::Ref<HexOfWorld> drugAndDropObject;
    // The plane the floating tile moves in: through the controller, normal = its up direction.
    platform::Plane Plane;
    platform::RoutineHandle touch1Corutine;
    platform::Vector3 startCameraPosition{0.0f};
    platform::Quaternion startCameraRotation{0.0f, 0.0f, 0.0f, 0.0f};

    bool isMissionCompleted() const { return isMissionCompleted_; }
    void setIsMissionCompleted(bool value) { isMissionCompleted_ = value; }

    // A tile was confirmed (confirmed cell).
    static inline platform::Event<HexOfWorld*> OnNewHexAddedToBoard;
    // An unconfirmed tile stands on the board, one physics step after it was put down.
    static inline platform::Event<HexOfWorld*> OnGhostHexPlaced;
    // A tap turned the unconfirmed tile.
    static inline platform::Event<HexOfWorld*> OnCurrentHexFinishRotation;
    // The unconfirmed tile is being discarded (raised before its object goes).
    static inline platform::Event<HexOfWorld*> OnCurrentHexDestroyed;
    // A drag ended on a board cell: the record of the cell hit, then the record of the dragged tile.
    static inline platform::Event<DataPtr, DataPtr> OnHexDropedOverOtherHex;
    // A board cell was tapped while a bonus waits for a cell.
    static inline platform::Event<HexOfWorld*> OnHexSelectedBonusMode;
    // One physics step after the unconfirmed tile was lifted: cells show their place zones.
    static inline platform::Event<bool> OnHexMoveOtherPlace;
    // End of a touch while the bonus tile is chosen by swipes (tapped cell or none).
    static inline platform::Event<HexOfWorld*> OnHexSwipeLeft;
    static inline platform::Event<HexOfWorld*> OnHexSwipeRight;
    // A tile picture was tapped.
    static inline platform::Event<HexUIPreview*> OnHexUIPreviewSelected;
    static inline platform::Event<> CheckingStatusUIHexPreviewCurrentEvent;
    static inline platform::Event<> PlayVibrationEvent;
    // Tutorial chain tests: cell, side kind, tiles left. The first letter of the first is Cyrillic.
    static inline platform::Event<HexOfWorld*, HexSideData::SideType, int32_t> СheckLevel1CompletedEvent;
    static inline platform::Event<HexOfWorld*, HexSideData::SideType, int32_t> CheckingForPresenceOfChainEvent;
    static inline platform::Event<bool> SetAllBonusButtonsStateEvent;
    static inline platform::Event<> HideBonusScreenEvent;
    static inline platform::Event<HexOfWorld*> DefiningChainForTransportEvent;
    static inline platform::Event<> LoseGameEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Input handlers.
    void OnStartTouch(platform::Vector2 position, float time);
    void OnEndTouch(platform::Vector2 position, float time);
    void DrugAndDropRelesed(platform::Vector2 position);
    void DrugAndDropExitZone(bool isPressed);
    void DrugAndDropEnterZone(bool isPressed);
    void MissionsCompleted(bool isCompleted) { isMissionCompleted_ = isCompleted; }

    // Shows the Place button (the tutorial's cue from a turned cell).
    void EnableButtonPlace();
    // Refreshes the Place button for the unconfirmed tile ("Place" and interactive when it fits its
    // neighbours, "NoChain" and not interactive otherwise). Also called by a cell after each turn.
    void UpdatePlaceButton();
    // Confirms the unconfirmed tile (Place button, or a cell's confirm handler).
    void OnOkay();
    // Putting the tile in hand on a place zone (a drop there; the autoplay bot drops this way too);
    // returns the new unconfirmed cell or none.
    HexOfWorld* PutTileOnZone(HexZoneToBuild* zone);

    void SpawnDragAndDropObject();
    // Back to the idle board: the camera returns, the unconfirmed tile is discarded.
    void EnterCameraMode();
    void UpdateNeightboursOfLastedCreatedCellAfterDestroy();
    // Takes a tile off the board as a discarded one goes: out of the chains and the quests, its
    // neighbours refreshed a frame later.
    void TakeBackHex(HexOfWorld* tile);

    // Casts the touch ray; `hit` is the collider hit, none when nothing was hit.
    bool isRayCastObject(platform::Vector2 position, platform::Collider*& hit) const;
    bool isEnoughtHexsInDeck() const;
    // The point of the drag plane under a screen position (the origin when the ray misses it).
    platform::Vector3 PlanePosition(platform::Vector2 screenPosition) const;

    void CameraLookAtObject(platform::Transform* target);
    void CameraResetPosition();
    void CallSwipeActions(platform::Vector2 position, HexOfWorld* cell);
    void СheckingForLose();
    void ActionsInTutorialLevel1();
    void ActionsInTutorialLevel2();
    void ActionInTutorialLevel9();

private:
    platform::Routine cr_TouchDrag();
    platform::Routine cr_AfterPlace(platform::Ref<HexOfWorld> cell);
    platform::Routine cr_HexMoveOtherPlace();
    platform::Routine cr_RefreshNeightbours(std::vector<platform::Ref<HexOfWorld>> cells);

    // The end of a touch that had lifted the unconfirmed tile.
    void ReleaseLiftedTile(platform::Vector2 position);
    // The scene's drag zone over the tile in hand, none without one.
    UIDragAndDropZone* DragZone();
    bool isPointerOverUI() const;
    bool isPlaceButtonShown() const;
    void SetPlaceButtonShown(bool shown);
    void SetPlaceButtonTakesDrops(bool takes);
    static constexpr float kPlaceButtonAlphaWhileDragging = 0.35f;
    static IInteractble* Tappable(platform::Collider* collider);

    // The tutorial singleton while its tutorial runs, none otherwise.
    static TutorialProgress* RunningTutorial();
    static void TutorialNextScreen();
    static void Play(const std::function<void()>& sound);
    int32_t MissionIndex() const;
    int32_t LeftHexs() const;
    // Collects the confirmed tile's active particle systems into its effect list and plays them all.
    static void PlayEffects(HexOfWorld* tile);

    bool isMissionCompleted_ = false;
    // The tile being confirmed, for the tutorial hooks.
    platform::Ref<HexOfWorld> confirmedCell_;
    platform::Ref<UIDragAndDropZone> dragZone_;
    // The camera's own tweens: a new move replaces the one running.
    platform::Tween cameraMove_;
    platform::Tween cameraTurn_;
    platform::Tween cameraReturn_;
    // The tile the camera last went to: the return after a confirmation keeps it in view.
    platform::Vector3 cameraTarget_{0.0f};
    bool hasCameraTarget_ = false;
};

}  // namespace hexmoor::board

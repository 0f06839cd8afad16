#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/CellOfWorldData.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/GameMode.h"
#include "board/HexCellIndex.h"
#include "board/HexCoord.h"
#include "board/HexSideData.h"
#include "board/IInteractble.h"
#include "board/Side.h"
#include "board/SideKinds.h"
#include "board/SideMap.h"
#include "chains/HexQuestData.h"
#include "chains/QuestHexDataConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class Collider;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
}

namespace hexmoor::board {

class Border;
class BuildingCellDetection;
class HexModel;
class HexZoneToBuild;

// One hexagonal tile in the scene: a laid tile, the unconfirmed tile, the floating drag tile or a
// tile picture. Holds its record, finds its neighbours through physics queries, decides whether its
// tile fits them, shows the place zones of its free sides, spawns cells beyond its sides, turns its
// tile by 60 degrees and carries the quest of a quest tile.
class HexOfWorld : public platform::Component, public IInteractble {
public:
    using Side = board::Side;
    using DataPtr = std::shared_ptr<CellOfWorldData>;

    // Dark enough to read on the light quest badge and the light task panel.
    static constexpr platform::Vector4 kQuestLowerColor{0.133f, 0.09f, 0.384f, 1.0f};
    static constexpr platform::Vector4 kQuestCorrectColor{0.07f, 0.42f, 0.16f, 1.0f};
    static constexpr platform::Vector4 kQuestHigherColor{0.70f, 0.13f, 0.10f, 1.0f};

    // --- appearance (side labels) ---
    bool drawTextNames = false;
    // The side labels and the object that holds them: made the first time drawTextNames shows them
    // (few cells ever do), then shown exactly while it is set.
    SideMap<platform::Ref<platform::TextLabel>> textTitles;
    platform::Ref<platform::GameObject> textTitlesCanvas;

    // The height of the cell's and its zones' colliders.
    static constexpr float kColliderHeight = 0.2f;

    // --- neighbourhood ---
    // The place zones made so far, by side: a zone is made the first time it is shown (PlaceZone),
    // as most places beyond a side are taken before they ever are.
    SideMap<platform::Ref<HexZoneToBuild>> emptyCells;
    // Whether this cell offers places at all (not the floating tile nor a picture).
    bool makesPlaceZones = false;
    SideMap<platform::Ref<HexOfWorld>> neightbours;

    // --- tile ---
    platform::Ref<CellOfWorldDataConfig> startData;
    DataPtr data;
    int32_t _currentDataAngle = 0;
    platform::Ref<platform::GameObject> modelContainer;
    // An empty marker the bonus panel shows on the cell it works on: made the first time it is
    // shown (SetFrameShown), as most cells never are.
    platform::Ref<platform::GameObject> hexFrame;
    std::shared_ptr<const platform::Template> prefubCellOfWorld;

    // --- effects (shown on confirmation) ---
    std::vector<platform::Ref<platform::ParticleSystem>> effectsHex;
    std::shared_ptr<const platform::Template> effectAutumn;
    std::shared_ptr<const platform::Template> effectSummer;
    bool isTheWeatherHasBeenCreated = false;
    // What the weather effect hangs from, above the cell: made with the cell's first effect, as
    // most cells never show one.
    platform::Ref<platform::GameObject> spawnPointWeatherConditions;

    // Physics layers of board cells, for every neighbour query.
    uint32_t cellOfWorldMask = 0;
    // The scene's placement controller, found when first needed.
    platform::Ref<BuildingCellDetection> buildingCellDetection;

    platform::Event<> OnFinishLoading;
    platform::Event<> OnChangeModel;
    platform::Event<platform::Quaternion> OnFinishRotation;

    bool isRotating = false;
    // Seconds of one 60-degree turn animation.
    float rotateSpeed = 0.2f;
    platform::Ref<HexModel> hexModel;

    // --- quest ---
    bool isQuestHex = false;
    platform::Ref<chains::QuestHexDataConfig> startQuestConfig;
    // The quest progress label; its parent object is the quest badge, made when the cell first
    // carries a quest (MakeQuestBadge). Until then the cell has neither.
    platform::Ref<platform::TextLabel> questText;
    platform::Ref<platform::SpriteRenderer> questIcon;
    std::shared_ptr<chains::HexQuestData> questData;

    // Raised on a left turn during the first tutorial screens (the Place button is shown then).
    static inline platform::Event<> EnableButtonInTutorialEvent;
    // Raised whenever a quest tile's label changed, so the task panel copies it.
    static inline platform::Event<HexOfWorld*> UpdateHexTaskUIEvent;

    platform::GameObject* go() const override { return gameObject(); }

    // Counts every change of any cell's sides (a record taken, a turn): what a cell's chains are
    // found from, beside where the cells stand.
    static uint64_t sidesChangeCount() { return sidesChanges_; }
    // Counts the changes of this cell's sides alone: with the count of all cells, it tells whether
    // any other cell's sides changed meanwhile.
    uint64_t ownSidesChangeCount() const { return ownSidesChanges_; }
    // A small number of this cell's own, never given to another cell: the chain lists index their
    // tiles by it.
    uint32_t chainSlot() const { return chainSlot_; }

    int32_t currentDataAngle() const { return _currentDataAngle; }
    void setCurrentDataAngle(int32_t angle);

    HexOfWorld() { WatchPlacement(); }
    ~HexOfWorld() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- tile ---
    void Init();
    void ChangeModel(const DataPtr& newData, const platform::Quaternion& rotation);
    // Turns the model to a world rotation, its resting pose from then on; a rotation of all zeros
    // (never reported) leaves it as it is.
    void SetModelWorldRotation(const platform::Quaternion& rotation);
    void UpdateData(const DataPtr& newData);
    int32_t GetScoreBySideType(HexSideData::SideType sideType) const;
    bool isContainsSide(HexSideData::SideType sideType) const;
    // The kinds the record shows on its sides, kept until the record changes.
    const SideKinds& sideKinds() const {
        return sideKindsOf_ == data.get() && data ? sideKinds_ : ReadSideKinds();
    }
    bool isHexNeightbourOfHex(const HexOfWorld* hex) const;
    bool isHasFreeSide() const;
    void OnButtonOkayPressed();

    // --- neighbourhood and placement ---
    void UpdateNeightbours();
    HexOfWorld* GetNeightbourInWorld(Side side) const;
    bool isPlaceFreeFromWorldCell(Side side) const;
    bool isAllConnectionsOkayWithNeightbours(const CellOfWorldData& tile) const;
    // The connection rule itself, for any board: every side of `tile` with a neighbour passes the
    // side test against the neighbour's facing side. `neighbourAt(side)` gives the record of the
    // neighbour beyond a side, or none.
    template <class NeighbourAt>
    static bool isAllConnectionsOkay(const CellOfWorldData& tile, NeighbourAt&& neighbourAt) {
        for (Side side : kAllSides) {
            const CellOfWorldData* neighbour = neighbourAt(side);
            if (neighbour && !tile.isConnectionOkayWith(side, *neighbour)) return false;
        }
        return true;
    }
    bool isAllConnectionsOkayWithNeightbours() const;
    // The sides of this cell's tile that fail the side test against their neighbour, in side order:
    // what keeps the tile from fitting (none when it fits).
    std::vector<Side> ConflictingSides() const;
    HexOfWorld* SpawnCellOfWorld(Side side, const platform::Quaternion& rotation);
    void turnOnAllPlaceZones();
    void turnOffAllPlaceZones();
    void changePlaceZoneState(Side side, bool state);
    // The place zone beyond `side`, made hidden when it is not yet; none on a cell without zones.
    HexZoneToBuild* PlaceZone(Side side);
    // The world centre of the place beyond `side`: the neighbour offset in the cell's own space.
    platform::Vector3 SpawnPointPosition(Side side) const;
    // The board place of each spawn point, by side value; kept until the cell moves.
    const std::array<HexCoord, kSideCount>& NeighbourPlaces() const;

    // --- turning ---
    void RotateLeft();
    void RotateRight();
    void RotateModelLeft();
    void RotateModelRight();
    void RotateLeftNewHexInFreeGame(int32_t numberOfTimes);
    void SetDataAngle(int32_t angle, const CellOfWorldData& fromData);
    void SetAngle60();
    void SetAngle120();
    void SetAngle180();
    void SetAngle240();
    void SetAngle300();
    void SetAngle360();

    // --- quest ---
    void MakeQuestHex(chains::QuestHexDataConfig* questConfig);
    void MakeNormalHex();
    void UpdateQuestScore(int32_t currentScore);
    void UpdateQuestText();
    bool isQuestScoreLowerThenNeed() const;
    bool isQuestScoreCorrect() const;
    bool isQuestScoreHigherThenNeed() const;

    // --- appearance ---
    void UpdateText();
    void UpdateTexts();
    void SetWeatherParticleEffect();
    void CreateParticleSystem(const std::shared_ptr<const platform::Template>& effect);
    // The tile model: the first child of modelContainer, none without one.
    platform::GameObject* model() const;
    // The quest badge (the quest label's parent), none until one is made.
    platform::GameObject* questBadge() const;
    // The quest badge, made hidden on the cell's layer when it has none yet.
    platform::GameObject* MakeQuestBadge();
    // Shows or hides hexFrame, making it on the first show.
    void SetFrameShown(bool shown);

    // --- handlers ---
    void GameModeWasChanged(GameMode::Mode mode);
    // The modes in which no place zone is shown.
    static bool isModeHidingPlaceZones(GameMode::Mode mode);
    void OnPointerLeftDragAndDropZone(bool isPressed);
    // A drag start found a cell of the board closed in by cells on every side; it stays so until
    // one of them goes, and drag starts pass it by.
    bool isClosedIn() const { return closedIn_; }
    void OnPointerEnterDragAndDropZone(bool isPressed);

private:
    static void PlayTurnSound();
    // The colliders on cellOfWorldMask within `radius` of `point` (valid until the next query).
    const std::vector<platform::Collider*>& CellCollidersAround(const platform::Vector3& point, float radius) const;
    void ReplaceModel(const platform::Quaternion* worldRotation);
    void MakeSideTitles();
    void RepaintModel();
    platform::Routine cr_turnWait();
    platform::Routine cr_turnModel(float degrees);
    BuildingCellDetection* PlacementController();

    void OnTransformChanged() override { neighbourPlacesKnown_ = false; }

    static inline uint64_t sidesChanges_ = 0;
    uint64_t ownSidesChanges_ = 0;
    static inline uint32_t chainSlots_ = 0;
    uint32_t chainSlot_ = ++chainSlots_;
    void SidesChanged();
    const SideKinds& ReadSideKinds() const;
    mutable SideKinds sideKinds_;
    mutable const CellOfWorldData* sideKindsOf_ = nullptr;  // the record they were read from, while current
    mutable std::array<HexCoord, kSideCount> neighbourPlaces_{};
    mutable bool neighbourPlacesKnown_ = false;
    // The index's count when the neighbour table was last filled, and the places it was filled from.
    bool neighboursKnown_ = false;
    uint64_t neighboursKnownAt_ = 0;
    uint32_t neighboursKnownMask_ = 0;
    std::array<HexCoord, kSideCount> neighboursKnownPlaces_{};
    HexCoord neighboursKnownCentre_;
    bool neighboursKnownRing_ = false;
    friend class HexCellIndex;
    HexCellIndex::CellMark indexMark_;
    platform::Quaternion modelBaseRotation_{1, 0, 0, 0};
    size_t listenerSlot_ = SIZE_MAX;
    bool closedIn_ = false;
    void OpenNeighbours();
    platform::RoutineHandle turnModelRoutine_;
};

}  // namespace hexmoor::board

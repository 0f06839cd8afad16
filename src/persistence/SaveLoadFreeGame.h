#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SlotPlaces.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {
class CellOfWorldDataConfig;
class HexOfWorld;
}  // namespace hexmoor::board

namespace hexmoor::chains {
class ChainDetection;
}

namespace hexmoor::persistence {

class SaveDataHex;

// Saves the free game tile by tile and rebuilds it when the game scene starts in free mode.
//
// Every laid tile owns a numbered slot of preferences keys ("<n> ID", "<n> Position",
// "<n> HexPrefabRotation", "<n> HexCurrentAngle", "<n> QuestID"); "CurrentHexIndex" is the highest
// slot number used. Slots are found again by content (tile kind and position), never by number.
// The start tile has no slot; its kind and angle are kept beside the slots (StartHexSave).
//
// Wiring in the "Game" scene: put one on a scene object (its position is where restored cells are
// first created, its parent receives restored vehicles), fill `parentCell` with the board cell
// template (the one the start tile and spawned cells use), `chainDetection` with the scene's chain
// tracker, and the three vehicle templates when vehicles exist. It subscribes itself when enabled and
// restores in Start when the game style is FreeMode; in mission games it only listens.
class SaveLoadFreeGame : public platform::Component {
public:
    static constexpr std::string_view CAR_WAY_POINTS_KEY = " Car WayPoints";
    static constexpr std::string_view BOAT_WAY_POINTS_KEY = " Boat WayPoints";
    static constexpr std::string_view TRAIN_WAY_POINTS_KEY = " Train WayPoints";
    static constexpr std::string_view NUMBER_CARS_KEY = "NumberCars";
    static constexpr std::string_view NUMBER_BOATS_KEY = "NumberBoats";
    static constexpr std::string_view NUMBER_TRAINS_KEY = "NumberTrains";
    static constexpr std::string_view CAR_NAME = " Car";
    static constexpr std::string_view BOAT_NAME = " Boat";
    static constexpr std::string_view TRAIN_NAME = " Train";

    // --- designer fields ---
    // An empty board cell; every restored tile is a copy of it.
    std::shared_ptr<const platform::Template> parentCell;
    // The chain tracker that owns the vehicle lists.
    platform::Ref<chains::ChainDetection> chainDetection;
    // Vehicle templates (each carries the vehicle component); a missing template restores no vehicle
    // of that kind.
    std::shared_ptr<const platform::Template> boatPrefub;
    std::shared_ptr<const platform::Template> carPrefub;
    std::shared_ptr<const platform::Template> trainPrefub;
    // Physics layers of board cells, to find the tile under a vehicle's way point.
    uint32_t cellOfWorldMask;

    // --- state ---
    // In-memory copy of "CurrentHexIndex".
    int32_t currentHexIndex = 0;
    // The restored tiles in restore order.
    std::vector<platform::Ref<board::HexOfWorld>> newHexes;

    // The restored tiles, in restore order, at the first physics step after the restore: the chain
    // tracker searches their chains in one go.
    static inline platform::Event<const std::vector<board::HexOfWorld*>&> CheckingChainsOfRestoredHexesEvent;
    // Once per restored tile, one physics step apart, once their chains are known; a board of more
    // than kRestoreSteps tiles is announced in as many groups, one physics step apart. The ninth
    // letter is the Cyrillic capital Es.
    static inline platform::Event<board::HexOfWorld*> CheckingСhainNewHexEvent;
    // A restored tile has received its quest.
    static inline platform::Event<board::HexOfWorld*> AddQuestHexInQuestTrackerEvent;
    // Right after that.
    static inline platform::Event<> UpdateQuestScoreEvent;
    // Twice per restored vehicle: the tile under its last way point, then under its first.
    static inline platform::Event<board::HexOfWorld*> AssigningFirstAndLastHexesAfterLoadingGameEvent;

    SaveLoadFreeGame();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // --- saving while playing ---
    // The deck advanced in free play: one more slot is used.
    void IncreasingCurrentHexIndex();
    // A tile stopped being a quest tile: its slots forget their quest.
    void DeleteQuestSaveKey(board::HexOfWorld* hex);
    // A tile is about to be destroyed: its slot is emptied ("CurrentHexIndex" stays).
    void DeleteSaveDataHex(board::HexOfWorld* hex);
    // Two tiles are about to swap places; called before they move, so their current positions are
    // the old ones. hex1NewPosition is hex2's place and hex2NewPosition is hex1's.
    void OverwritingSaveDataHex(board::HexOfWorld* hex1, const platform::Vector3& hex1NewPosition,
                                board::HexOfWorld* hex2, const platform::Vector3& hex2NewPosition);

    // --- restoring ---
    // Rebuilds every valid slot into a cell (within this step) and fills newHexes.
    void LoadHex();
    // Gives a restored cell the quest stored in slot `index`, if any.
    void LoadQuestData(int32_t index, board::HexOfWorld* cell);
    // At the next physics step the restored tiles learn their neighbours and their chains are
    // searched; then they are announced in restore order, TilesPerRestoreStep at each physics step,
    // and the vehicles follow.
    platform::Routine SearchChain(std::vector<platform::Ref<board::HexOfWorld>> hexes);
    static constexpr size_t kRestoreSteps = 50;
    static size_t TilesPerRestoreStep(size_t tiles);
    void LoadTransport(std::string_view countKey, const std::shared_ptr<const platform::Template>& prefub,
                       std::string_view nameSuffix, std::string_view wayPointSuffix);

    // The first slot from 1 to the stored "CurrentHexIndex" whose ID is `nameId` and whose position is
    // `position`; 0 when there is none.
    int32_t FindSlot(std::string_view nameId, const platform::Vector3& position);
    // Two positions are one place when they round to one board coordinate.
    static bool isSamePlace(const platform::Vector3& a, const platform::Vector3& b);
    // Deletes the five keys of one slot.
    static void DeleteSlot(int32_t slot);
    // A slot's position was written.
    void SlotPlaced(int32_t slot, const platform::Vector3& position) { slotPlaces_.Placed(slot, position); }
    // The board cell under a vehicle's way point, none when there is none.
    board::HexOfWorld* HexUnderPoint(const platform::Vector3& point) const;

private:
    friend class SaveDataHex;
    // The slots that may hold a quest, read from the store when first needed and kept up as quests
    // are written and forgotten: forgetting a quest reads only those of them standing at the tile's
    // place. A slot emptied otherwise may stay in it; it then only costs a look.
    std::set<int32_t> questSlots_;
    bool questSlotsRead_ = false;
    SlotPlaces slotPlaces_;
    void ReadQuestSlots(int32_t last);
    void QuestSlotWritten(int32_t slot, bool holdsQuest);
    // A slot as read from the store, checked before anything is built from it.
    struct StoredSlot {
        int32_t index = 0;
        const board::CellOfWorldDataConfig* kind = nullptr;
        platform::Vector3 position{0.0f};
        platform::Quaternion rotation{1, 0, 0, 0};
        int32_t angle = 0;
    };
    std::vector<StoredSlot> ReadSlots() const;
    board::HexOfWorld* BuildCell(const StoredSlot& slot);
    // A SaveDataHex just added to a laid tile waits here for the slot number the next raise gives.
    void RegisterPendingSave(SaveDataHex* save);
    void ForgetPendingSave(SaveDataHex* save);
    // A tile turned into another kind keeps its cell and gets a new slot: the older slots at its
    // place are emptied, so that only the newest kind comes back there.
    void OnHexOverlayed(board::HexOfWorld* hex);
    void OnMergeCreatedHex(board::HexOfWorld* hex);
    void OnMergeDestroyedHex(board::HexOfWorld* hex);
    void Subscribe(bool on);

    // The enabled save component of the scene, so that each laid tile does not scan the scene.
    static SaveLoadFreeGame* Active();
    static inline platform::Ref<SaveLoadFreeGame> active_;

    std::vector<platform::Ref<SaveDataHex>> pendingSaves_;
    platform::RoutineHandle searchChain_;
    bool subscribed_ = false;
};

}  // namespace hexmoor::persistence

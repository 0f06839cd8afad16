#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/CellOfWorldData.h"
#include "board/HexSideData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {

class HexOfWorld;
class HexUIPreview;

// Turns touches into placements: the floating tile of a drag, the unconfirmed tile on the board,
// its turns and lifting, the Place button and the announcement of a confirmed tile.
class BuildingCellDetection : public platform::Component {
public:
    using DataPtr = std::shared_ptr<CellOfWorldData>;

    static constexpr const char* PLACE_ID_LOCALIZATION = "Place";
    static constexpr const char* NO_CHAIN_ID_LOCALIZATION = "NoChain";

    // The unconfirmed tile; none when there is none.
    static inline platform::Ref<HexOfWorld> lastCreatedCell;
    // The last world rotation the current-tile picture reported after a turn; all zeros at first.
    static inline platform::Quaternion lastCreatedCellRotation{0.0f, 0.0f, 0.0f, 0.0f};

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

    // Refreshes the Place button for the unconfirmed tile ("Place" and interactive when it fits its
    // neighbours, "NoChain" and not interactive otherwise). Also called by a cell after each turn.
    void UpdatePlaceButton();
    // Confirms the unconfirmed tile (Place button, or a cell's confirm handler).
    void OnOkay();
    // Shows the Place button (the tutorial's cue from a turned cell).
    void EnableButtonPlace();
};

}  // namespace hexmoor::board

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "board/HexSideData.h"
#include "board/Side.h"
#include "board/SideDataAndConditions.h"
#include "board/SideMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::board {

// One tile: its kind plus its current turn. Travels through the deck, the board and the save files,
// always as a private copy (Copy), so turning one tile never changes the stored kind or another tile.
class CellOfWorldData {
public:
    using SideEntry = std::shared_ptr<const SideDataAndConditions>;
    using SidesMap = SideMap<SideEntry>;

    std::string nameId;
    std::string localizedName;
    // The tile model to instantiate; shared by every record of the kind.
    std::shared_ptr<const platform::Template> prefub;
    // The board object carrying this record, none until a cell takes it.
    platform::Ref<platform::GameObject> gameObject;
    // The six sides in the current turn; side entries are shared between copies, the map is not.
    SidesMap sidesData;
    int32_t currentAngle = 0;
    // Draw weight in the random deck; only the value on the configuration asset counts.
    int32_t weight = 20;
    bool isHexWithWeatherParticleEffects = false;

    // A new record of the same kind and turn with its own side map; no object, weight 20.
    std::shared_ptr<CellOfWorldData> Copy() const;

    // A copy of the stored record `startData` (turn 0) given the turn `angle`: angle / 60 left turns
    // when angle is 60 or more, and currentAngle = angle as given.
    static std::shared_ptr<CellOfWorldData> CopyWithAngle(const CellOfWorldData& startData, int32_t angle);

    // Every side's entry moves one place clockwise (left) or anticlockwise (right) around the ring;
    // currentAngle changes by +60 or -60, kept within 0..300.
    void RotateLeft();
    void RotateRight();
    // The same moves of the side map alone, leaving currentAngle.
    void RotateSidesLeft();
    void RotateSidesRight();

    // Whether any side shows `sideType` (entries without a kind are skipped).
    bool isSideContains(HexSideData::SideType sideType) const;
    // The side entry, or nullptr when the map has none for that side.
    const SideDataAndConditions* GetSide(Side side) const;
    // The kind shown on a side, or nullptr.
    const HexSideData* GetSideData(Side side) const;
    // Whether this tile's side `side` may touch `neighbour`, which lies beyond it and faces it with
    // its side 5 - side (the side-against-side row of the connection rule).
    bool isConnectionOkayWith(Side side, const CellOfWorldData& neighbour) const;

    static int32_t AngleAfterLeftTurn(int32_t angle);
    static int32_t AngleAfterRightTurn(int32_t angle);
};

}  // namespace hexmoor::board

/*
 * Copies tile records, turns them and answers questions about their sides. A turn rebuilds the
 * side map through a table that names, for each side, the side whose entry it takes; the angle is
 * a separate field, so RotateLeft and RotateRight update both while the RotateSides pair touches
 * the map alone. CopyWithAngle combines copying and turning to bring a stored record to a given
 * turn. The side lookups answer a missing entry with nullptr, which isConnectionOkayWith passes on
 * to the connection rule.
 */
#include "board/CellOfWorldData.h"

#include "board/SideHelper.h"

namespace hexmoor::board {

namespace {
// After a left turn each side takes the entry of the side before it on the clockwise ring
// (TopLeft, TopRight, Right, BottomRight, BottomLeft, Left); after a right turn, of the side after it.
constexpr Side LeftTurnSource(Side side) {
    switch (side) {
        case Side::TopLeft: return Side::Left;
        case Side::TopRight: return Side::TopLeft;
        case Side::Right: return Side::TopRight;
        case Side::BottomRight: return Side::Right;
        case Side::BottomLeft: return Side::BottomRight;
        case Side::Left: return Side::BottomLeft;
    }
    return side;
}
constexpr Side RightTurnSource(Side side) {
    switch (side) {
        case Side::TopLeft: return Side::TopRight;
        case Side::TopRight: return Side::Right;
        case Side::Right: return Side::BottomRight;
        case Side::BottomRight: return Side::BottomLeft;
        case Side::BottomLeft: return Side::Left;
        case Side::Left: return Side::TopLeft;
    }
    return side;
}

template <class SourceOf>
void Turn(CellOfWorldData::SidesMap& map, SourceOf sourceOf) {
    // The snapshot is needed because entries are overwritten during the loop: without it, an entry
    // already moved could be read again as the source of the next side. Only sides present in the
    // map are written, and one whose source is missing becomes null.
    const CellOfWorldData::SidesMap before = map;
    for (auto& [side, entry] : map) {
        const auto* source = before.find(sourceOf(side));
        entry = source ? *source : nullptr;
    }
}
}  // namespace

std::shared_ptr<CellOfWorldData> CellOfWorldData::Copy() const {
    auto copy = std::make_shared<CellOfWorldData>();
    copy->nameId = nameId;
    copy->localizedName = localizedName;
    copy->prefub = prefub;
    copy->sidesData = sidesData;
    copy->currentAngle = currentAngle;
    copy->isHexWithWeatherParticleEffects = isHexWithWeatherParticleEffects;
    return copy;
}

std::shared_ptr<CellOfWorldData> CellOfWorldData::CopyWithAngle(const CellOfWorldData& startData, int32_t angle) {
    // The turns apply on top of the sides as startData holds them, and the copied angle is then
    // replaced. With angle 120 two left turns run, so Right ends up with the entry TopLeft had.
    auto copy = startData.Copy();
    if (angle >= 60)
        for (int32_t i = 0; i < angle / 60; ++i) copy->RotateSidesLeft();
    copy->currentAngle = angle;
    return copy;
}

int32_t CellOfWorldData::AngleAfterLeftTurn(int32_t angle) {
    // A single wrap is enough while the input lies within 0..359: 300 becomes 360 and then 0.
    angle += 60;
    return angle >= 360 ? angle - 360 : angle;
}

int32_t CellOfWorldData::AngleAfterRightTurn(int32_t angle) {
    // Likewise 0 becomes -60 and then 300.
    angle -= 60;
    return angle < 0 ? angle + 360 : angle;
}

void CellOfWorldData::RotateSidesLeft() { Turn(sidesData, LeftTurnSource); }
void CellOfWorldData::RotateSidesRight() { Turn(sidesData, RightTurnSource); }

void CellOfWorldData::RotateLeft() {
    RotateSidesLeft();
    currentAngle = AngleAfterLeftTurn(currentAngle);
}

void CellOfWorldData::RotateRight() {
    RotateSidesRight();
    currentAngle = AngleAfterRightTurn(currentAngle);
}

bool CellOfWorldData::isSideContains(HexSideData::SideType sideType) const {
    for (const auto& [side, entry] : sidesData)
        if (entry && entry->sideData && entry->sideData->type == sideType) return true;
    return false;
}

const SideDataAndConditions* CellOfWorldData::GetSide(Side side) const {
    const auto* entry = sidesData.find(side);
    return entry ? entry->get() : nullptr;
}

const HexSideData* CellOfWorldData::GetSideData(Side side) const {
    const SideDataAndConditions* entry = GetSide(side);
    return entry ? entry->sideData.get() : nullptr;
}

bool CellOfWorldData::isConnectionOkayWith(Side side, const CellOfWorldData& neighbour) const {
    return SideHelper::isSideConnectionOkay(GetSide(side), neighbour.GetSide(SideHelper::GetAdjacedSide(side)));
}

}  // namespace hexmoor::board

#pragma once
// The chain rules over the board's own cells.
#include <optional>

#include "board/HexOfWorld.h"
#include "chains/ChainCellAccess.h"

template <>
struct hexmoor::chains::ChainCellAccess<hexmoor::board::HexOfWorld> {
    using Cell = hexmoor::board::HexOfWorld;

    static bool containsSide(const Cell& cell, SideType type) { return cell.isContainsSide(type); }

    template <class F>
    static void forEachSide(const Cell& cell, F&& f) {
        if (!cell.data) return;
        for (const auto& [side, entry] : cell.data->sidesData) {
            const board::HexSideData* kind = entry ? entry->sideData.get() : nullptr;
            f(side, kind ? std::optional<SideType>(kind->type) : std::nullopt);
        }
    }

    static std::optional<SideType> sideType(const Cell& cell, board::Side side) {
        if (!cell.data) return std::nullopt;
        const board::HexSideData* kind = cell.data->GetSideData(side);
        return kind ? std::optional<SideType>(kind->type) : std::nullopt;
    }

    static void updateNeighbours(Cell& cell) { cell.UpdateNeightbours(); }

    static Cell* neighbour(const Cell& cell, board::Side side) {
        const platform::Ref<Cell>* n = cell.neightbours.find(side);
        return n ? n->get() : nullptr;
    }

    static int score(const Cell& cell, SideType type) { return cell.GetScoreBySideType(type); }
    static void updateQuestText(Cell& cell) { cell.UpdateQuestText(); }
    static uint64_t id(const Cell& cell) { return cell.instanceId(); }
};

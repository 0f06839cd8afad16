#pragma once
// The chain rules over the board's own cells.
#include <optional>

#include "board/HexOfWorld.h"
#include "chains/ChainCellAccess.h"

template <>
struct hexmoor::chains::ChainCellAccess<hexmoor::board::HexOfWorld> {
    using Cell = hexmoor::board::HexOfWorld;

    // From the cell's packed side kinds: a search reads every visited tile's sides several times.
    static bool containsSide(const Cell& cell, SideType type) { return cell.sideKinds().contains(type); }

    template <class F>
    static void forEachSide(const Cell& cell, F&& f) {
        cell.sideKinds().forEach(f);
    }

    static std::optional<SideType> sideType(const Cell& cell, board::Side side) { return cell.sideKinds().at(side); }

    static void updateNeighbours(Cell& cell) { cell.UpdateNeightbours(); }

    static Cell* neighbour(const Cell& cell, board::Side side) {
        const platform::Ref<Cell>* n = cell.neightbours.find(side);
        return n ? n->get() : nullptr;
    }

    static int score(const Cell& cell, SideType type) { return cell.sideKinds().score(type); }
    static void updateQuestText(Cell& cell) { cell.UpdateQuestText(); }
    static uint32_t slot(const Cell& cell) { return cell.chainSlot(); }
};

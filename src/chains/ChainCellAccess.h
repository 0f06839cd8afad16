#pragma once
#include <optional>

#include "board/HexSideData.h"
#include "board/Side.h"

namespace hexmoor::chains {

// How the chain rules reach a board cell. Each cell type the rules run on specialises this with:
//   static bool containsSide(const Cell&, SideType)            any side of the kind
//   template <class F> static void forEachSide(const Cell&, F) f(Side, std::optional<SideType>) in
//                                                               the order of the cell's side table
//   static std::optional<SideType> sideType(const Cell&, Side)  the kind shown on one side
//   static void updateNeighbours(Cell&)                        refresh the neighbour table
//   static Cell* neighbour(const Cell&, Side)                  the neighbour beyond a side, or none
//   static int score(const Cell&, SideType)                    points of the cell's sides of a kind
//   static void updateQuestText(Cell&)                         refresh the quest label
//   static uint32_t slot(const Cell&)                          a small number of its own, never
//                                                               reused, counted from 1
// The board's own cells are wired in ChainCellAccessHexOfWorld.h; tests use small stand-ins.
template <class Cell>
struct ChainCellAccess;

using SideType = board::HexSideData::SideType;

}  // namespace hexmoor::chains

#pragma once
// A board of stand-in cells for the chain rules: cells on a doubled-coordinate hex grid (x + row even),
// each with a side table of kinds, finding their neighbours through the board's map.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/SideMap.h"
#include "chains/BasicChainDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace hexmoor::chains::testing {

using board::Side;

class TestCellBoard;

struct TestCell : platform::Component {
    TestCellBoard* board = nullptr;
    int x = 0, row = 0;
    // The side table in its stored order; nullopt is a side without a record.
    std::vector<std::pair<Side, std::optional<SideType>>> sides;
    board::SideMap<platform::Ref<TestCell>> neightbours;
    int scorePerSide = 1;
    int neighbourRefreshes = 0;
    int questTextRefreshes = 0;

    std::optional<SideType> kindOn(Side side) const {
        for (const auto& [s, kind] : sides)
            if (s == side) return kind;
        return std::nullopt;
    }
    void UpdateNeightbours();
};

class TestCellBoard {
public:
    // Sides in value order TopLeft, TopRight, Left, Right, BottomLeft, BottomRight, one letter each:
    // F forest, W river, R road, C city, L rails, '.' nothing.
    TestCell* Lay(int x, int row, const std::string& sides, int scorePerSide = 1) {
        auto* go = platform::GameObject::Create("cell " + std::to_string(x) + "," + std::to_string(row));
        auto* cell = go->AddComponent<TestCell>();
        cell->board = this;
        cell->x = x;
        cell->row = row;
        cell->scorePerSide = scorePerSide;
        for (int s = 0; s < 6; ++s) cell->sides.emplace_back(static_cast<Side>(s), Kind(sides.at(static_cast<size_t>(s))));
        cells_[{x, row}] = cell;
        return cell;
    }
    // Takes the cell off the board and destroys its object (gone at the end of the frame).
    void Take(TestCell* cell) {
        cells_.erase({cell->x, cell->row});
        platform::Destroy(cell->gameObject());
    }
    TestCell* At(int x, int row) const {
        auto it = cells_.find({x, row});
        return it == cells_.end() ? nullptr : it->second;
    }
    static std::pair<int, int> Offset(Side side) {
        switch (side) {
            case Side::TopLeft: return {-1, 1};
            case Side::TopRight: return {1, 1};
            case Side::Left: return {-2, 0};
            case Side::Right: return {2, 0};
            case Side::BottomLeft: return {-1, -1};
            case Side::BottomRight: return {1, -1};
        }
        return {0, 0};
    }
    static std::optional<SideType> Kind(char c) {
        switch (c) {
            case 'F': return SideType::Forest;
            case 'W': return SideType::River;
            case 'R': return SideType::Road;
            case 'C': return SideType::City;
            case 'L': return SideType::Rails;
            case 'B': return SideType::Bonus;
            case '-': return std::nullopt;
            default: return SideType::Nothing;
        }
    }

private:
    std::map<std::pair<int, int>, TestCell*> cells_;
};

inline void TestCell::UpdateNeightbours() {
    ++neighbourRefreshes;
    for (Side s : board::kAllSides) {
        auto [dx, dr] = TestCellBoard::Offset(s);
        neightbours[s] = board->At(x + dx, row + dr);
    }
}

}  // namespace hexmoor::chains::testing

template <>
struct hexmoor::chains::ChainCellAccess<hexmoor::chains::testing::TestCell> {
    using Cell = hexmoor::chains::testing::TestCell;
    static bool containsSide(const Cell& c, SideType type) {
        for (const auto& [s, kind] : c.sides)
            if (kind && *kind == type) return true;
        return false;
    }
    template <class F>
    static void forEachSide(const Cell& c, F&& f) {
        for (const auto& [s, kind] : c.sides) f(s, kind);
    }
    static std::optional<SideType> sideType(const Cell& c, board::Side side) { return c.kindOn(side); }
    static void updateNeighbours(Cell& c) { c.UpdateNeightbours(); }
    static Cell* neighbour(const Cell& c, board::Side side) {
        const platform::Ref<Cell>* n = c.neightbours.find(side);
        return n ? n->get() : nullptr;
    }
    static int score(const Cell& c, SideType type) {
        int total = 0;
        for (const auto& [s, kind] : c.sides)
            if (kind && *kind == type) total += c.scorePerSide;
        return total;
    }
    static void updateQuestText(Cell& c) { ++c.questTextRefreshes; }
    static uint64_t id(const Cell& c) { return c.instanceId(); }
};

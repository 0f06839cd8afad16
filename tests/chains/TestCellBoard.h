#pragma once
// A board of stand-in cells for the chain rules: cells at axial board coordinates (board::HexCoord:
// +q is Right, +r TopRight), each with a side table of kinds, finding their neighbours through the
// board's map.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/HexCoord.h"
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
    board::HexCoord place;
    // The side table in its stored order; nullopt is a side without a record.
    std::vector<std::pair<Side, std::optional<SideType>>> sides;
    board::SideMap<platform::Ref<TestCell>> neightbours;
    int scorePerSide = 1;
    int neighbourRefreshes = 0;
    int questTextRefreshes = 0;
    uint64_t ownSidesChanges = 0;
    static inline uint32_t slots = 0;
    uint32_t slot = ++slots;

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
    TestCell* Lay(int q, int r, const std::string& sides, int scorePerSide = 1) {
        auto* go = platform::GameObject::Create("cell " + std::to_string(q) + "," + std::to_string(r));
        auto* cell = go->AddComponent<TestCell>();
        cell->board = this;
        cell->place = {q, r};
        cell->scorePerSide = scorePerSide;
        for (int s = 0; s < 6; ++s) cell->sides.emplace_back(static_cast<Side>(s), Kind(sides.at(static_cast<size_t>(s))));
        cells_[cell->place] = cell;
        ++changes;
        return cell;
    }
    // Turns the kinds one step along the side table, as a turn changes a tile's sides.
    void Turn(TestCell* cell) {
        auto& sides = cell->sides;
        std::optional<SideType> last = sides.back().second;
        for (size_t i = sides.size() - 1; i > 0; --i) sides[i].second = sides[i - 1].second;
        sides.front().second = last;
        ++cell->ownSidesChanges;
        ++sidesChanges;
    }
    // Takes the cell off the board and destroys its object (gone at the end of the frame).
    void Take(TestCell* cell) {
        cells_.erase(cell->place);
        ++changes;
        platform::Destroy(cell->gameObject());
    }
    TestCell* At(int q, int r) const { return At(board::HexCoord(q, r)); }
    TestCell* At(board::HexCoord place) const {
        auto it = cells_.find(place);
        return it == cells_.end() ? nullptr : it->second;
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

    // Counts the cells laid and taken, and the turns of any cell.
    uint64_t changes = 0;
    uint64_t sidesChanges = 0;

private:
    std::unordered_map<board::HexCoord, TestCell*, board::HexCoord::Hash> cells_;
};

inline void TestCell::UpdateNeightbours() {
    ++neighbourRefreshes;
    for (Side s : board::kAllSides) neightbours[s] = board->At(place.Neighbour(s));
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
    static uint32_t slot(const Cell& c) { return c.slot; }
};

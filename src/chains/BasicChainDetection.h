#pragma once
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/SideHelper.h"
#include "chains/ChainList.h"
#include "chains/VisitedCells.h"

namespace hexmoor::chains {

// The chain rules of the board, apart from the scene: for every side type the list of chains now on
// the board, the search through one tile, the storing and matching rule, removal, and the questions
// the game asks about chains. ChainDetection is this over the board's cells, wired to the game's
// events; the hooks at the bottom are what it supplies.
template <class Cell>
class BasicChainDetection {
public:
    using ChainType = BasicChain<Cell>;
    using ChainPtr = std::shared_ptr<ChainType>;
    using List = BasicChainList<Cell>;
    using Access = ChainCellAccess<Cell>;
    using Visited = VisitedCells<Cell>;

    // The chains of each type, iterated in the order of the side types.
    std::map<SideType, List> allChains;
    // The chains the latest update stored, in the order they were stored.
    std::vector<ChainPtr> lastChangedChains;
    // The stored list the latest FindTwoLongestChainBySideType looked up (not a copy), or none.
    List* sideTwoChains = nullptr;
    // Tiles waiting for the delayed search again after a removal.
    std::vector<platform::Ref<Cell>> chainsCopy;

    BasicChainDetection() = default;
    BasicChainDetection(const BasicChainDetection&) = delete;
    BasicChainDetection& operator=(const BasicChainDetection&) = delete;
    virtual ~BasicChainDetection() = default;

    // One empty list for every side type.
    void CreateChainLists() {
        for (SideType type : board::HexSideData::AllTypes()) allChains.try_emplace(type);
    }

    List* ChainsOf(SideType type) {
        auto it = allChains.find(type);
        return it == allChains.end() ? nullptr : &it->second;
    }
    const List* ChainsOf(SideType type) const {
        auto it = allChains.find(type);
        return it == allChains.end() ? nullptr : &it->second;
    }

    // Searches again, for every side type, the chain through the tile and stores it.
    void UpdateChains(Cell* changedHex) {
        if (!platform::IsAlive(changedHex)) return;
        // The tile of the latest search, searched again where nothing but its own sides changed since
        // (a tile turned before it is confirmed): a type whose links out of the tile stay as they
        // were finds what the latest search found, and storing that again is all the search does.
        const std::optional<uint64_t> board = BoardChangesApartFrom(*changedHex);
        const bool again = board && latestSearch_.cell == changedHex && latestSearch_.version == ListsVersion() &&
                           latestSearch_.board == board;
        if (again && ContainsAnyType(*changedHex)) Access::updateNeighbours(*changedHex);
        latestSearch_.types.resize(allChains.size());
        lastChangedChains.clear();
        size_t slot = 0;
        for (auto& [type, list] : allChains) {
            // The tile may have turned: every chain it stays in may score differently.
            list.TouchChainsWith(changedHex);
            TypeSearch& latest = latestSearch_.types[slot++];
            if (again && LinksOf(*changedHex, type) == latest.links) {
                if (latest.stored) StoreAgain(list, latest.stored);
            } else {
                latest.stored = UpdateChainData(list, changedHex, type);
                latest.links = LinksOf(*changedHex, type);
            }
            RefreshTransportFlags(list);
        }
        latestSearch_.cell = changedHex;
        latestSearch_.version = ListsVersion();
        latestSearch_.board = board;
        ChainsChanged();
    }

    // Whether the latest update searched through the tile and the lists have not changed since, so
    // that searching it again on an unchanged board would store the same chains again.
    bool isLatestSearchThrough(const Cell* hex) const {
        return hex && latestSearch_.cell == hex && platform::IsAlive(hex) && latestSearch_.version == ListsVersion();
    }

    // A transport chain carries a vehicle while it has more than one tile; only chains whose tile
    // count changed since the last refresh can have a stale flag.
    static void RefreshTransportFlags(List& list) {
        for (ChainType* chain : list.TakeResized())
            if (isTransportType(chain->chainType)) chain->isChainWithMovingTransport = chain->size() > 1;
    }

    // What UpdateChains of each tile in turn leaves, on a board that stays as it is meanwhile, with
    // each chain searched once instead of once per tile: every search through a chain's tile finds
    // the same tiles, so the chain takes the place the search from its earliest tile in `hexes`
    // gives it, and the member order of the search from its latest one, which is the last to store
    // it. The chains of the latest tile are the ones last changed; the change is told once.
    void UpdateChainsOfAll(const std::vector<Cell*>& hexes) {
        std::unordered_map<const Cell*, size_t> latest;
        latest.reserve(hexes.size());
        size_t lastAlive = hexes.size();
        for (size_t i = 0; i < hexes.size(); ++i)
            if (platform::IsAlive(hexes[i])) {
                latest[hexes[i]] = i;
                lastAlive = i;
            }
        if (lastAlive == hexes.size()) return;
        latestSearch_ = {};
        lastChangedChains.clear();
        for (auto& [type, list] : allChains) {
            Visited known;  // tiles whose chain of this type was searched
            for (size_t i = 0; i < hexes.size(); ++i) {
                Cell* hex = hexes[i];
                if (!platform::IsAlive(hex) || known.contains(hex) || !Access::containsSide(*hex, type)) continue;
                Visited visited;
                ChainPtr found = FindChain(hex, type, std::make_shared<ChainType>(), visited);
                size_t last = i;
                for (const auto& member : found->chain) {
                    known.insert(member.get());
                    if (auto it = latest.find(member.get()); it != latest.end()) last = std::max(last, it->second);
                }
                if (last != i) {
                    Visited again;
                    found = FindChain(hexes[last], type, std::make_shared<ChainType>(), again);
                }
                StoreChain(list, found, type, last == lastAlive);
            }
            RefreshTransportFlags(list);
        }
        ChainsChanged();
    }

    // Searches the chain of one type through the tile and stores it into its list; the stored
    // chain, none when the tile is in no chain of the type.
    ChainType* UpdateChainData(List& chains, Cell* hex, SideType type) {
        Visited visited;
        std::vector<uint32_t> slots;
        ChainPtr found = FindChain(hex, type, std::make_shared<ChainType>(), visited, &slots);
        return StoreChain(chains, found, type, true, std::move(slots));
    }

    // Stores a found chain into its list (reported among the last changed when `report`); the
    // chain, none when it was too short to store. `slots` are its members' (List::SlotsOf), when
    // the search kept them.
    ChainType* StoreChain(List& chains, const ChainPtr& found, SideType type, bool report, std::vector<uint32_t> slots = {}) {
        // A single tile is no chain: nothing is stored or reported for this type.
        if (found->size() < 2) return nullptr;
        if (slots.size() != found->size()) slots = List::SlotsOf(*found);
        const int index = chains.FirstIndexContainedIn(slots);
        found->chainType = type;
        if (index == -1) {
            chains.Append(found, std::move(slots));
        } else {
            if (chains[static_cast<size_t>(index)]->isChainWithMovingTransport) found->isChainWithMovingTransport = true;
            chains.Replace(static_cast<size_t>(index), found, std::move(slots));
        }
        if (report) lastChangedChains.push_back(found);
        return found.get();
    }

    // Every tile reachable from startHex through facing side pairs both of `type`, in depth-first
    // pre-order; their slots into `slots` when given. Runs on an explicit stack so that a chain of
    // any length cannot exhaust the call stack.
    ChainPtr FindChain(Cell* startHex, SideType type, ChainPtr result, Visited& alreadyIndexed,
                       std::vector<uint32_t>* slots = nullptr) {
        struct Frame {
            Cell* cell;
            std::array<board::Side, board::kSideCount> sides;  // its sides of the type, in table order
            uint8_t count = 0;
            uint8_t next = 0;
        };
        std::vector<Frame> stack;
        auto enter = [&](Cell* cell) {
            if (!platform::IsAlive(cell) || !Access::containsSide(*cell, type) || !alreadyIndexed.insert(cell)) return;
            result->chain.emplace_back(cell);
            if (slots) slots->push_back(Access::slot(*cell));
            Frame frame{cell, {}, 0, 0};
            size_t listed = 0;  // entries of the side table past the sixth are not sides
            Access::forEachSide(*cell, [&](board::Side side, std::optional<SideType> kind) {
                if (listed++ < frame.sides.size() && kind && *kind == type) frame.sides[frame.count++] = side;
            });
            // The board does not change during a search, so one refresh per tile sees what a refresh
            // before every side would.
            if (listed > 0) Access::updateNeighbours(*cell);
            stack.push_back(frame);
        };
        enter(startHex);
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.count) {
                stack.pop_back();
                continue;
            }
            const board::Side side = top.sides[top.next++];
            Cell* neighbour = Access::neighbour(*top.cell, side);
            if (!neighbour || alreadyIndexed.contains(neighbour)) continue;
            // isNearHexHaveConnection, knowing the tile's own side is of the type.
            if (const std::optional<SideType> facing = Access::sideType(*neighbour, board::SideHelper::GetAdjacedSide(side));
                facing && *facing == type)
                enter(neighbour);  // may grow the stack: `top` is not used past this point
        }
        return result;
    }

    // Whether the neighbour beyond `side` shows back, on its facing side, the kind of the tile's side.
    bool isNearHexHaveConnection(const Cell& hex, board::Side side) const {
        const Cell* neighbour = Access::neighbour(hex, side);
        if (!neighbour) return false;
        const std::optional<SideType> own = Access::sideType(hex, side);
        const std::optional<SideType> facing = Access::sideType(*neighbour, board::SideHelper::GetAdjacedSide(side));
        return own && facing && *own == *facing;
    }

    // The first position whose chain has all its tiles in `chain`; -1 when none.
    int getChainIndexThatContainsChain(const List& chains, const ChainType& chain) const {
        return chains.FirstIndexContainedIn(chain);
    }

    // Takes the tile out of every chain of every type.
    void RemoveHexFromChains(Cell* hex) {
        if (!platform::IsAlive(hex)) return;
        for (auto& entry : allChains) RemoveHexFromChainCollection(entry.second, hex);
    }

    void RemoveHexFromChainCollection(List& chains, Cell* hex) {
        for (const ChainPtr& chain : chains.ChainsWith(hex)) {
            chains.RemoveMember(*chain, hex);
            if (!isTutorialRunning()) {
                // The rest is searched again shortly: a chain cut in two comes back as two chains.
                for (const auto& member : chain->chain) chainsCopy.push_back(member);
                chains.Clear(*chain);
                ScheduleCheckingForChainRemainingHexes();
            } else if (chain->size() <= 1) {
                chains.EraseAt(static_cast<size_t>(chains.IndexOf(chain.get())));
            }
        }
    }

    // The delayed search again: every waiting tile is searched once, and the copy ends empty.
    void CheckingForChainRemainingHexes() {
        const std::vector<platform::Ref<Cell>> snapshot = chainsCopy;
        for (const auto& entry : snapshot) {
            if (Cell* hex = entry.get()) {
                UpdateChains(hex);
                Access::updateQuestText(*hex);
            }
            auto it = std::find(chainsCopy.begin(), chainsCopy.end(), entry);
            if (it != chainsCopy.end()) chainsCopy.erase(it);
        }
    }

    // The longest chain of the type through the tile; the earliest in the list among equals.
    ChainPtr FindLongestChainWithHex(const Cell* hex, SideType type) const {
        const List* chains = ChainsOf(type);
        if (!chains || !platform::IsAlive(hex)) return nullptr;
        ChainPtr best;
        for (const ChainPtr& chain : chains->ChainsWith(hex))
            if (!best || chain->size() > best->size()) best = chain;
        return best;
    }

    // The longest chain of the type; the earliest in the list among equals.
    ChainPtr FindLongestChainBySideType(SideType type) const {
        const List* chains = ChainsOf(type);
        if (!chains || chains->empty()) return nullptr;
        ChainPtr best = (*chains)[0];
        for (const ChainPtr& chain : *chains)
            if (chain->size() > best->size()) best = chain;
        return best;
    }

    // The longest (index 0) or second longest (index 1) chain of the type. Sorts the stored list
    // itself, longest first, which later matching and ties see.
    ChainPtr FindTwoLongestChainBySideType(SideType type, int index) {
        sideTwoChains = ChainsOf(type);
        if (!sideTwoChains || sideTwoChains->empty()) return nullptr;
        if (sideTwoChains->size() >= 2) {
            sideTwoChains->Sort([](const ChainType& a, const ChainType& b) { return a.size() > b.size(); });
            if (index == 1) return (*sideTwoChains)[1];
            if (index == 0) return (*sideTwoChains)[0];
            return nullptr;
        }
        return index == 0 ? (*sideTwoChains)[0] : nullptr;
    }

    // The longest and the second longest distinct chains of the type, for goals that count chains:
    // a stored chain that is one with a longer one (isSameChainAs) counts once, as the longer one.
    // Ranks through FindTwoLongestChainBySideType, so the stored list is sorted as there.
    std::pair<ChainPtr, ChainPtr> FindTwoLongestDistinctChainsBySideType(SideType type) {
        ChainPtr first = FindTwoLongestChainBySideType(type, 0);
        if (!first || !sideTwoChains) return {first, nullptr};
        // Longest first: a part of a chain comes after it, so the first chain not one with the
        // longest is the second.
        for (const ChainPtr& chain : *sideTwoChains)
            if (chain != first && !chain->isSameChainAs(*first)) return {first, chain};
        return {first, nullptr};
    }

    int GetChainScoreForHex(const Cell* hex, SideType type) const {
        ChainPtr chain = FindLongestChainWithHex(hex, type);
        return chain ? chain->GetChainScore() : 0;
    }

    // Tile count of the first river, road or rail chain holding the tile (rivers first), 0 when none.
    int GetChainCountByHex(const Cell* hex) const {
        if (!platform::IsAlive(hex)) return 0;
        for (const auto& [type, list] : allChains)
            for (const ChainPtr& chain : list.ChainsWith(hex))
                if (isTransportType(chain->chainType)) return static_cast<int>(chain->size());
        return 0;
    }

    static bool isTransportType(SideType type) {
        return type == SideType::River || type == SideType::Road || type == SideType::Rails;
    }

protected:
    uint64_t ListsVersion() const {
        uint64_t sum = 0;
        for (const auto& entry : allChains) sum += entry.second.version();
        return sum;
    }

    // A count that stays the same while the board changes in nothing but the sides of `cell`: where
    // the cells stand, which are alive, and the sides of every other cell. None where it is not known,
    // so that every update searches.
    virtual std::optional<uint64_t> BoardChangesApartFrom(const Cell& cell) const {
        (void)cell;
        return std::nullopt;
    }
    // Whether the tutorial runs (removal then keeps a cut chain as one entry and searches nothing).
    virtual bool isTutorialRunning() const = 0;
    // Runs CheckingForChainRemainingHexes 0.1 s from now; one call per chain a removal touched.
    virtual void ScheduleCheckingForChainRemainingHexes() = 0;
    // The end of every update through a tile.
    virtual void ChainsChanged() = 0;

private:
    // The neighbours a search through a tile steps to first: beyond each side of the type, in the
    // order of the tile's side table, those that show the type back.
    struct Links {
        std::array<const Cell*, board::kSideCount> cells{};
        uint8_t count = 0;
        bool operator==(const Links&) const = default;
    };
    static Links LinksOf(const Cell& cell, SideType type) {
        Links links;
        if (!Access::containsSide(cell, type)) return links;
        size_t listed = 0;
        Access::forEachSide(cell, [&](board::Side side, std::optional<SideType> kind) {
            if (listed++ >= links.cells.size() || !kind || *kind != type) return;
            const Cell* neighbour = Access::neighbour(cell, side);
            if (!platform::IsAlive(neighbour)) return;
            const std::optional<SideType> facing = Access::sideType(*neighbour, board::SideHelper::GetAdjacedSide(side));
            if (facing && *facing == type) links.cells[links.count++] = neighbour;
        });
        return links;
    }
    static bool ContainsAnyType(const Cell& cell) {
        bool any = false;
        Access::forEachSide(cell, [&](board::Side, std::optional<SideType> kind) { any = any || kind.has_value(); });
        return any;
    }
    // Reports again the chain the latest search stored. Storing an equal chain anew would put it in
    // the same place (no earlier chain is in it) with the same flag, holding the same tiles, all
    // already marked as touched since they include the tile: the lists stay as they are.
    void StoreAgain(const List& chains, const ChainType* stored) {
        const int index = chains.IndexOf(stored);
        if (index >= 0) lastChangedChains.push_back(chains[static_cast<size_t>(index)]);
    }

    // What the latest search for each type (in list order) stepped to first and stored.
    struct TypeSearch {
        Links links;
        const ChainType* stored = nullptr;
    };
    struct LatestSearch {
        const Cell* cell = nullptr;
        uint64_t version = 0;
        std::optional<uint64_t> board;
        std::vector<TypeSearch> types;
    };
    LatestSearch latestSearch_;
};

}  // namespace hexmoor::chains

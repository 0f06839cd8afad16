#pragma once
#include <unordered_set>
#include <vector>

#include "chains/ChainCellAccess.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

// A connected run of board tiles that share one side type. The tiles are listed once each, in the
// order the chain search visited them. Stored chains belong to the chain tracker's lists and are
// changed only through them.
template <class Cell>
class BasicChain {
public:
    using CellType = Cell;

    std::vector<platform::Ref<Cell>> chain;
    SideType chainType = SideType::Forest;
    // River, road and rail chains of more than one tile carry a vehicle.
    bool isChainWithMovingTransport = false;

    size_t size() const { return chain.size(); }
    bool empty() const { return chain.empty(); }

    bool isChainContainsHex(const Cell* hex) const {
        if (!hex) return false;
        for (const auto& member : chain)
            if (member.get() == hex) return true;
        return false;
    }

    // Whether every member of this chain is a member of `other` (so an empty chain is contained in
    // every chain). A member that no longer exists is in no other chain.
    bool isChainContainsChainElements(const BasicChain& other) const {
        std::unordered_set<const Cell*> others;
        others.reserve(other.chain.size());
        for (const auto& member : other.chain)
            if (const Cell* c = member.get()) others.insert(c);
        size_t found = 0;
        for (const auto& member : chain)
            if (const Cell* c = member.get(); c && others.contains(c)) ++found;
        return found == chain.size();
    }

    // Whether this chain and `other` are one chain for goals that count chains: of one type, and one
    // of them has every tile in the other (the part a join leaves in the list, or a chain stored twice).
    bool isSameChainAs(const BasicChain& other) const {
        return chainType == other.chainType &&
               (isChainContainsChainElements(other) || other.isChainContainsChainElements(*this));
    }

    // The sum over the members of their points for the chain's side type: a tile with three road
    // sides adds three times the road score.
    int GetChainScore() const {
        int total = 0;
        for (const auto& member : chain)
            if (const Cell* c = member.get()) total += ChainCellAccess<Cell>::score(*c, chainType);
        return total;
    }
};

using Chain = BasicChain<board::HexOfWorld>;

}  // namespace hexmoor::chains

#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "chains/Chain.h"
#include "chains/TileHolders.h"

namespace hexmoor::chains {

// The stored chains of one side type, in list order. Readers walk it like a list of chains; the
// tracker changes it only through the methods below, which keep an index from each tile to the
// chains that hold it. The index is what keeps an update local: matching a found chain against the
// list, and every question about the chains through one tile, look only at chains that share a tile
// with it, never at the whole board.
template <class Cell>
class BasicChainList {
public:
    using ChainType = BasicChain<Cell>;
    using ChainPtr = std::shared_ptr<ChainType>;
    using const_iterator = typename std::vector<ChainPtr>::const_iterator;

    BasicChainList() = default;
    BasicChainList(const BasicChainList&) = delete;
    BasicChainList& operator=(const BasicChainList&) = delete;

    size_t size() const { return chains_.size(); }
    bool empty() const { return chains_.empty(); }
    const ChainPtr& operator[](size_t index) const { return chains_[index]; }
    const_iterator begin() const { return chains_.begin(); }
    const_iterator end() const { return chains_.end(); }
    const std::vector<ChainPtr>& chains() const { return chains_; }
    // Counts the changes of the list (chains stored, replaced, taken out, emptied, cut or reordered).
    uint64_t version() const { return version_; }

    // The position of a stored chain, -1 when it is not in this list.
    int IndexOf(const ChainType* chain) const {
        auto it = meta_.find(chain);
        return it == meta_.end() ? -1 : static_cast<int>(it->second.position);
    }

    // The first position, in list order, whose chain is contained in `found` (every one of its tiles
    // is a tile of `found`), or -1. An emptied chain is contained in any chain.
    int FirstIndexContainedIn(const ChainType& found) const { return FirstIndexContainedIn(SlotsOf(found)); }
    // The same for a chain given by the slots of its members (SlotsOf).
    int FirstIndexContainedIn(const std::vector<uint32_t>& found) const {
        size_t best = emptyPositions_.empty() ? kNone : *emptyPositions_.begin();
        // A stored chain is contained when every one of its tiles is a tile of `found`: count, for
        // each chain sharing a tile with it, the tiles it shares (no tile is listed twice).
        std::vector<std::pair<const ChainType*, size_t>> shared;
        for (uint32_t slot : found) {
            const auto* holders = slot ? byTile_.find(slot) : nullptr;
            if (!holders) continue;
            for (const ChainType* candidate : *holders) {
                auto it = std::find_if(shared.begin(), shared.end(), [candidate](const auto& e) { return e.first == candidate; });
                if (it == shared.end()) shared.emplace_back(candidate, 1);
                else ++it->second;
            }
        }
        for (const auto& [candidate, count] : shared) {
            const size_t at = position(candidate);
            if (at < best && count == candidate->chain.size()) best = at;
        }
        return best == kNone ? -1 : static_cast<int>(best);
    }

    // The stored chains that hold the tile, in list order (from the index: no walk over members).
    std::vector<ChainPtr> ChainsWith(const Cell* tile) const {
        std::vector<size_t> positions;
        if (tile) {
            if (const auto* holders = byTile_.find(ChainCellAccess<Cell>::slot(*tile)))
                for (const ChainType* c : *holders) positions.push_back(position(c));
        }
        std::sort(positions.begin(), positions.end());
        std::vector<ChainPtr> out;
        out.reserve(positions.size());
        for (size_t p : positions) out.push_back(chains_[p]);
        return out;
    }

    // Whether the stored chain holds the tile (from the index: no walk over members).
    bool Holds(const ChainType* chain, const Cell* tile) const {
        if (!chain || !tile) return false;
        const auto* holders = byTile_.find(ChainCellAccess<Cell>::slot(*tile));
        return holders && std::find(holders->begin(), holders->end(), chain) != holders->end();
    }

    // The slots of a chain's members, position for position; 0 for a member gone.
    static std::vector<uint32_t> SlotsOf(const ChainType& chain) {
        std::vector<uint32_t> slots;
        slots.reserve(chain.size());
        for (const auto& member : chain.chain) {
            const Cell* c = member.get();
            slots.push_back(c ? ChainCellAccess<Cell>::slot(*c) : 0);
        }
        return slots;
    }

    // Append and Replace take the slots of the chain's members (SlotsOf) where the caller has them.
    void Append(ChainPtr chain) {
        std::vector<uint32_t> slots = SlotsOf(*chain);
        Append(std::move(chain), std::move(slots));
    }
    void Append(ChainPtr chain, std::vector<uint32_t> slots) {
        ++version_;
        Insert(chain, chains_.size(), std::move(slots));
        chains_.push_back(std::move(chain));
    }

    // Puts `chain` at `index`; the chain that stood there leaves the list. The tiles both hold keep
    // their index entries, handed from the old chain to the new one, so a chain searched again or
    // grown by a tile costs what changed in the index, not its length.
    void Replace(size_t index, ChainPtr chain) {
        std::vector<uint32_t> slots = SlotsOf(*chain);
        Replace(index, std::move(chain), std::move(slots));
    }
    void Replace(size_t index, ChainPtr chain, std::vector<uint32_t> slots) {
        ++version_;
        ChainType* old = chains_[index].get();
        auto oldMeta = meta_.find(old);
        if (oldMeta == meta_.end()) return;
        ChainType* fresh = chain.get();
        for (uint32_t slot : oldMeta->second.slots)
            if (auto* holders = byTile_.find(slot)) std::replace(holders->begin(), holders->end(), old, fresh);
        Meta meta;
        meta.position = index;
        meta.slots = std::move(slots);
        size_t kept = 0;
        for (uint32_t slot : meta.slots) {
            if (!slot) continue;
            const auto* holders = byTile_.find(slot);
            if (holders && std::find(holders->begin(), holders->end(), fresh) != holders->end()) ++kept;
            else byTile_.add(slot, fresh);
        }
        if (kept != oldMeta->second.slots.size()) {
            // Tiles of the old chain that the new one lacks lose their entry.
            std::unordered_set<uint32_t> slots(meta.slots.begin(), meta.slots.end());
            for (uint32_t slot : oldMeta->second.slots)
                if (!slots.contains(slot)) {
                    byTile_.remove(slot, fresh);
                    Touch(slot);
                }
        }
        TouchChain(fresh);
        meta_.erase(oldMeta);
        if (fresh->chain.empty()) emptyPositions_.insert(index);
        else emptyPositions_.erase(index);
        meta_[fresh] = std::move(meta);
        resized_.push_back(fresh);
        chains_[index] = std::move(chain);
    }

    void EraseAt(size_t index) {
        ++version_;
        Forget(chains_[index].get());
        chains_.erase(chains_.begin() + static_cast<std::ptrdiff_t>(index));
        Renumber();
    }

    // Takes one tile out of a stored chain.
    void RemoveMember(ChainType& chain, const Cell* tile) {
        ++version_;
        auto metaIt = meta_.find(&chain);
        if (metaIt == meta_.end() || !tile) return;
        Meta& meta = metaIt->second;
        TouchChain(&chain);
        for (size_t i = 0; i < chain.chain.size(); ++i) {
            if (chain.chain[i].get() != tile) continue;
            const uint32_t slot = meta.slots[i];
            chain.chain.erase(chain.chain.begin() + static_cast<std::ptrdiff_t>(i));
            meta.slots.erase(meta.slots.begin() + static_cast<std::ptrdiff_t>(i));
            byTile_.remove(slot, &chain);
            Touch(slot);
            break;
        }
        if (chain.chain.empty()) emptyPositions_.insert(meta.position);
        resized_.push_back(&chain);
    }

    // Empties a stored chain; it stays in its place as a free entry.
    void Clear(ChainType& chain) {
        ++version_;
        auto metaIt = meta_.find(&chain);
        if (metaIt == meta_.end()) return;
        for (uint32_t slot : metaIt->second.slots) {
            byTile_.remove(slot, &chain);
            Touch(slot);
        }
        metaIt->second.slots.clear();
        chain.chain.clear();
        emptyPositions_.insert(metaIt->second.position);
        resized_.push_back(&chain);
    }

    // Reorders the list itself (stable among equals).
    template <class Less>
    void Sort(Less less) {
        ++version_;
        std::stable_sort(chains_.begin(), chains_.end(),
                         [&](const ChainPtr& a, const ChainPtr& b) { return less(*a, *b); });
        Renumber();
    }

    // The tiles whose chains may score differently since the last call: the members of every chain a
    // change stored or marked, and the tiles a change took out of chains. `all` when the list was
    // reordered (ties between equal chains move) or so many tiles left that naming them would cost
    // more than refreshing every one. Chains are marked whole, so storing a long chain costs no entry
    // per tile; a tile is asked about through the list's own index of the chains that hold it.
    struct Touched {
        bool all = false;
        std::unordered_set<uint32_t> ids;  // slots of the tiles taken out
        std::unordered_set<const ChainType*> chains;
        const BasicChainList* list = nullptr;
        bool contains(const Cell* tile) const {
            if (all) return true;
            if (!tile) return false;
            const uint32_t slot = ChainCellAccess<Cell>::slot(*tile);
            if (ids.contains(slot)) return true;
            if (chains.empty() || !list) return false;
            const auto* holders = list->byTile_.find(slot);
            return holders &&
                   std::any_of(holders->begin(), holders->end(), [this](const ChainType* c) { return chains.contains(c); });
        }
    };
    Touched TakeTouched() {
        Touched out = std::exchange(touched_, Touched{});
        out.list = this;
        return out;
    }
    // Marks every chain holding the tile (its sides, and so their scores, changed).
    void TouchChainsWith(const Cell* tile) {
        if (!tile) return;
        if (const auto* holders = byTile_.find(ChainCellAccess<Cell>::slot(*tile)))
            for (const ChainType* c : *holders) TouchChain(c);
    }

    // The stored chains whose tile count changed since the last call (each once, in change order).
    std::vector<ChainType*> TakeResized() {
        std::vector<ChainType*> out;
        std::unordered_set<ChainType*> seen;
        for (ChainType* c : resized_)
            if (meta_.contains(c) && seen.insert(c).second) out.push_back(c);
        resized_.clear();
        return out;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Meta {
        size_t position = 0;
        std::vector<uint32_t> slots;  // slots of the members, position for position
    };

    size_t position(const ChainType* chain) const { return meta_.at(chain).position; }

    void Insert(const ChainPtr& chain, size_t index, std::vector<uint32_t> slots) {
        Meta meta;
        meta.position = index;
        meta.slots = std::move(slots);
        for (uint32_t slot : meta.slots)
            if (slot) byTile_.add(slot, chain.get());
        TouchChain(chain.get());
        if (chain->chain.empty()) emptyPositions_.insert(index);
        else emptyPositions_.erase(index);
        meta_[chain.get()] = std::move(meta);
        resized_.push_back(chain.get());
    }

    void Forget(const ChainType* chain) {
        auto metaIt = meta_.find(chain);
        if (metaIt == meta_.end()) return;
        for (uint32_t slot : metaIt->second.slots) byTile_.remove(slot, chain);
        // Renumbering (the only caller's next step) marks every tile.
        emptyPositions_.erase(metaIt->second.position);
        meta_.erase(metaIt);
    }

    void Touch(uint32_t slot) {
        if (touched_.all || !slot) return;
        touched_.ids.insert(slot);
        if (touched_.ids.size() > byTile_.size() + 1) TouchAll();
    }
    void TouchChain(const ChainType* chain) {
        if (!touched_.all) touched_.chains.insert(chain);
    }
    void TouchAll() {
        touched_.all = true;
        touched_.ids.clear();
        touched_.chains.clear();
    }

    void Renumber() {
        TouchAll();
        emptyPositions_.clear();
        for (size_t i = 0; i < chains_.size(); ++i) {
            meta_.at(chains_[i].get()).position = i;
            if (chains_[i]->chain.empty()) emptyPositions_.insert(i);
        }
    }

    std::vector<ChainPtr> chains_;
    std::unordered_map<const ChainType*, Meta> meta_;
    TileHolders<ChainType> byTile_;
    std::set<size_t> emptyPositions_;
    std::vector<ChainType*> resized_;
    Touched touched_;
    uint64_t version_ = 0;
};

using ChainList = BasicChainList<board::HexOfWorld>;

}  // namespace hexmoor::chains

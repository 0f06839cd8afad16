#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace hexmoor::chains {

// The stored chains that hold each tile, by the tile's slot (a small number of its own): a lookup is
// one read of a table indexed by the slot, where a hash table takes a bucket, a node and the node's
// list, and a tile held by one or two chains (most tiles) keeps them in the table itself.
template <class Chain>
class TileHolders {
public:
    // The chains holding one tile, in the order they came.
    class Holders {
    public:
        Chain* const* begin() const { return data(); }
        Chain* const* end() const { return data() + size_; }
        Chain** begin() { return data(); }
        Chain** end() { return data() + size_; }
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }

        void push_back(Chain* chain) {
            if (size_ == kInline) heap_ = std::make_unique<std::vector<Chain*>>(inline_.begin(), inline_.end());
            if (size_ >= kInline) heap_->push_back(chain);
            else inline_[size_] = chain;
            ++size_;
        }
        // Takes out the first entry that is `chain`; the rest keep their order.
        void erase(const Chain* chain) {
            Chain** at = std::find(begin(), end(), chain);
            if (at == end()) return;
            if (size_ <= kInline) {
                std::copy(at + 1, end(), at);
                --size_;
                return;
            }
            heap_->erase(heap_->begin() + (at - heap_->data()));
            if (--size_ == kInline) {
                std::copy(heap_->begin(), heap_->end(), inline_.begin());
                heap_.reset();
            }
        }

    private:
        static constexpr size_t kInline = 2;
        Chain** data() { return size_ > kInline ? heap_->data() : inline_.data(); }
        Chain* const* data() const { return size_ > kInline ? heap_->data() : inline_.data(); }

        std::array<Chain*, kInline> inline_{};
        std::unique_ptr<std::vector<Chain*>> heap_;
        uint32_t size_ = 0;
    };

    // The chains holding the tile in the slot; none when no chain holds it.
    const Holders* find(uint32_t slot) const {
        return slot < bySlot_.size() && !bySlot_[slot].empty() ? &bySlot_[slot] : nullptr;
    }
    Holders* find(uint32_t slot) { return slot < bySlot_.size() && !bySlot_[slot].empty() ? &bySlot_[slot] : nullptr; }

    void add(uint32_t slot, Chain* chain) {
        if (slot >= bySlot_.size()) bySlot_.resize(static_cast<size_t>(slot) + 1);
        Holders& holders = bySlot_[slot];
        if (holders.empty()) ++held_;
        holders.push_back(chain);
    }
    // Takes the chain off the tile's holders.
    void remove(uint32_t slot, const Chain* chain) {
        Holders* holders = find(slot);
        if (!holders) return;
        holders->erase(chain);
        if (holders->empty()) --held_;
    }
    // The tiles at least one chain holds.
    size_t size() const { return held_; }

private:
    std::vector<Holders> bySlot_;
    size_t held_ = 0;
};

}  // namespace hexmoor::chains

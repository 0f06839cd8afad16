/*
 * Keeps a timeline of tweens and callbacks and plays it as one tween. The adding methods ask
 * CanAdd first, then place an item and stretch the duration to cover it. Startup locks and sorts
 * the list, and Render moves along it forward or backward, driving nested tweens and firing
 * callbacks. Two flags per item, reached and done, carry the state between renders; Rewind clears
 * them.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/tween/Easing.h"

namespace hexmoor::platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

// The pointer is null for intervals and callbacks, which have no tween to check.
bool SequenceCore::CanAdd(const std::shared_ptr<TweenCore>* tween) const {
    if (locked_ || started || !active) {
        Log::Warning("Sequence: items can only be added before the sequence starts");
        return false;
    }
    if (tween) {
        const auto& t = *tween;
        if (!t || !t->active || t->started || t->parent || t.get() == this) {
            Log::Warning("Sequence: only a fresh tween that is in no other sequence can be added");
            return false;
        }
        if (t->loops < 0) {
            Log::Warning("Sequence: an endless tween plays one loop inside a sequence");
            // Changes the caller's tween itself, since Place needs a finite length.
            t->loops = 1;
        }
    }
    return true;
}

void SequenceCore::Grow(double end) { duration = std::max(duration, float(end)); }

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    Item item;
    item.start = std::max(0.0, at);
    // The length is read once, so later changes to the tween's duration or loops do not move the
    // timeline.
    item.length = tween->FullDuration();
    item.tween = tween;
    // Marks the tween as taken: CanAdd refuses one that has a parent.
    tween->parent = this;
    items_.push_back(std::move(item));
    Grow(items_.back().start + items_.back().length);
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(&tween)) return false;
    // Saved before the cursor moves, so Join can start beside this tween.
    lastAppendStart_ = cursor_;
    Place(cursor_, tween);
    cursor_ += items_.back().length;
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(&tween)) return false;
    Place(lastAppendStart_, tween);
    // A longer joined tween pushes the next Append back: after a 1 s Append and a 2 s Join, the
    // cursor is at 2.
    cursor_ = std::max(cursor_, items_.back().start + items_.back().length);
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd(&tween)) return false;
    Place(at, tween);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanAdd(nullptr)) return false;
    cursor_ += std::max(0.0, seconds);
    Grow(cursor_);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanAdd(nullptr)) return false;
    seconds = std::max(0.0, seconds);
    // Everything shifts together, so the gaps stay: starts at 0 and 1 become 0.5 and 1.5 after 0.5
    // s.
    for (auto& item : items_) item.start += seconds;
    cursor_ += seconds;
    lastAppendStart_ += seconds;
    duration += float(seconds);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) { return InsertCallback(cursor_, std::move(callback)); }

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanAdd(nullptr)) return false;
    Item item;
    item.start = std::max(0.0, at);
    item.callback = std::move(callback);
    items_.push_back(std::move(item));
    Grow(items_.back().start);
    return true;
}

void SequenceCore::Startup() {
    // Render depends on the sorted order, so nothing may be added from here on.
    locked_ = true;
    // Time order; items at the same time keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Render(double from, double to) {
    if (duration > 0.0f && ease != Ease::Linear) {
        // The ease bends the timeline's position, then scales it back to seconds: with InQuad over
        // 2 s, position 1 becomes 0.25 * 2 = 0.5.
        from = Easing::Evaluate(ease, float(from / duration)) * double(duration);
        to = Easing::Evaluate(ease, float(to / duration)) * double(duration);
    }
    // Items may kill the sequence (a callback calling KillAll): stop as soon as it is gone.
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && active; ++i) {
            Item& item = items_[i];
            // Sorted order lets the loop stop at the first later item; the epsilon absorbs
            // rounding at the boundary.
            if (item.start > to + kTimeEpsilon) break;
            if (!item.tween) {
                if (!item.reached) {
                    // Set before the call, so a nested render cannot fire it twice. The copy keeps
                    // the function alive while it runs.
                    item.reached = true;
                    auto callback = item.callback;
                    if (callback) callback();
                }
                continue;
            }
            if (item.done) continue;
            item.reached = true;
            double local = to - item.start;
            // A step past the end lands on it exactly: an item at 1 with length 0.5 gets 0.5, not
            // 1, when `to` is 2.
            if (local >= item.length - kTimeEpsilon) {
                local = item.length;
                item.done = true;
            }
            item.tween->GotoNested(local);
        }
    } else {
        // Backward, later items are undone first, and those never reached are skipped.
        for (size_t i = items_.size(); i-- > 0 && active;) {
            Item& item = items_[i];
            if (!item.reached) continue;
            if (!item.tween) {
                // Crossing a callback backward fires it too, and clearing the flag lets the next
                // forward pass fire it again.
                if (item.start > to + kTimeEpsilon) {
                    item.reached = false;
                    auto callback = item.callback;
                    if (callback) callback();
                }
                continue;
            }
            const double local = std::max(0.0, to - item.start);
            // Cleared so that a forward pass drives the tween again.
            item.done = false;
            if (local <= 0.0) item.reached = false;
            item.tween->GotoNested(local);
        }
    }
}

void SequenceCore::Rewind() {
    // Last to first, so where tweens share a value the earliest one is rewound last. Callbacks are
    // not called here.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.tween) item.tween->RewindNested();
        item.reached = false;
        item.done = false;
    }
}

}  // namespace hexmoor::platform

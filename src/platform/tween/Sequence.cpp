/*
 * Forwards the building calls of a Sequence handle to the SequenceCore behind it. Create registers
 * the still empty core with the TweenManager, and items are added to it afterwards. On an empty
 * handle the calls do nothing. They return the handle either way, and the core's answer is
 * dropped, so a refused item shows only in the log.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace hexmoor::platform {

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Get().Add(core);
    return Sequence(core);
}

// Unchecked cast: it relies on core_ coming from Create, which makes a SequenceCore.
SequenceCore* Sequence::sequence() const { return static_cast<SequenceCore*>(core_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (core_) sequence()->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) sequence()->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (core_) sequence()->Insert(seconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) sequence()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core_) sequence()->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) sequence()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (core_) sequence()->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace hexmoor::platform

#pragma once
#include "platform/prefs/PrefsStore.h"

namespace hexmoor::platform {

// Commits the store writes made during its lifetime together (see PrefsStore::BeginBatch).
class PrefsBatch {
public:
    explicit PrefsBatch(PrefsStore& store) : store_(store) { store_.BeginBatch(); }
    ~PrefsBatch() { store_.EndBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore& store_;
};

}  // namespace hexmoor::platform

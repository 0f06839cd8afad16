/*
 * Reads a stored slot count from the preferences and repairs it when it is not an integer in
 * range. The replacement comes from the keys themselves: the highest slot number found in front of
 * the given suffix.
 */
#include "persistence/SlotCount.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

namespace hexmoor::persistence {

using platform::PlayerPrefs;
using platform::PrefsKind;

int32_t SlotCount::HighestSlot(std::string_view slotSuffix) {
    int32_t highest = 0;
    for (const std::string& key : PlayerPrefs::Store().Keys()) {
        if (key.size() <= slotSuffix.size() || !key.ends_with(slotSuffix)) continue;
        const std::string_view digits(key.data(), key.size() - slotSuffix.size());
        int32_t n = 0;
        // The whole prefix must be a number: with suffix " ID", "12 ID" gives 12, while "12a ID"
        // stops early and is skipped. Slots 1, 2 and 5 give 5, not 3, because gaps are allowed.
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec == std::errc() && end == digits.data() + digits.size() && n >= 1 && n <= kMaxSlots && n > highest)
            highest = n;
    }
    return highest;
}

int32_t SlotCount::Read(std::string_view countKey, std::string_view slotSuffix) {
    platform::PrefsStore& store = PlayerPrefs::Store();
    const auto kind = store.KindOf(countKey);
    // A missing key means no slots yet, so nothing is logged or written.
    if (!kind) return 0;
    std::string stored;
    if (*kind == PrefsKind::Int) {
        const int32_t value = store.GetInt(countKey);
        if (value >= 0 && value <= kMaxSlots) return value;
        stored = std::to_string(value);
    } else {
        stored = "the text '" + store.GetString(countKey) + "'";
    }
    const int32_t repaired = HighestSlot(slotSuffix);
    platform::Log::Warning("Free game save: \"" + std::string(countKey) + "\" holds " + stored +
                           ", not a count from 0 to " + std::to_string(kMaxSlots) + "; the highest stored slot, " +
                           std::to_string(repaired) + ", is used instead");
    // Stored back as an integer, so the next read takes the normal path without scanning the keys
    // again.
    store.SetInt(countKey, repaired);
    return repaired;
}

}  // namespace hexmoor::persistence

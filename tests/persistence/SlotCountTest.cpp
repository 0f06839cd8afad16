/*
 * Checks how SlotCount::Read obtains a slot count from the preferences. A stored count from 0 to
 * kMaxSlots is returned as it is, and an absent one gives 0. Anything else is replaced by the
 * highest slot number found among keys with the given suffix, logged as a warning and written
 * back, so the next read is quiet.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persistence/SlotCount.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace hexmoor;
using platform::Log;
using platform::LogLevel;
using platform::PlayerPrefs;
using persistence::SlotCount;

namespace {

// Slots 1 to 26 are stored without 9, so the fallback must give 26, the highest number, not 25,
// the number of keys. A valid 30 is kept although no slot goes that high, and an absent count
// stays 0 although slots exist.
TEST(SlotCountTest, DamagedCountsFallBackToTheHighestStoredSlotAndAreRepaired) {
    struct Case {
        const char* name;
        std::function<void()> store;
        int32_t count;
        bool warned;
    } cases[] = {
        {"absent", [] {}, 0, false},
        {"as stored", [] { PlayerPrefs::SetInt("CurrentHexIndex", 30); }, 30, false},
        {"zero", [] { PlayerPrefs::SetInt("CurrentHexIndex", 0); }, 0, false},
        {"at the bound", [] { PlayerPrefs::SetInt("CurrentHexIndex", SlotCount::kMaxSlots); }, SlotCount::kMaxSlots, false},
        // A loop to INT32_MAX never ends; a negative count would hide every slot.
        {"billions", [] { PlayerPrefs::SetInt("CurrentHexIndex", INT32_MAX); }, 26, true},
        {"beyond the bound", [] { PlayerPrefs::SetInt("CurrentHexIndex", SlotCount::kMaxSlots + 1); }, 26, true},
        {"negative", [] { PlayerPrefs::SetInt("CurrentHexIndex", -5); }, 26, true},
        {"a text", [] { PlayerPrefs::SetString("CurrentHexIndex", "abc"); }, 26, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine::Get().Reset();
        PlayerPrefs::UseInMemory();
        Log::Clear();
        // Slots 1 to 26, with 9 emptied and keys that only look like slots.
        for (int i = 1; i <= 26; ++i)
            if (i != 9) PlayerPrefs::SetString(std::to_string(i) + " ID", "forest_deep");
        // None of these three may count as a slot: "x" is not a number, "StartHexID" lacks the
        // space of " ID", and 999999999999 does not fit in an int32_t.
        PlayerPrefs::SetString("x ID", "forest_deep");
        PlayerPrefs::SetString("StartHexID", "forest_deep");
        PlayerPrefs::SetString("999999999999 ID", "forest_deep");
        // Stored after the in-memory preferences are set up, since a value written earlier would
        // not belong to this case's store.
        c.store();
        EXPECT_EQ(SlotCount::Read("CurrentHexIndex", " ID"), c.count);
        EXPECT_EQ(Log::Count(LogLevel::Warning), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_TRUE(Log::Contains("\"CurrentHexIndex\" holds", LogLevel::Warning));
            // Repaired in the store: said once.
            EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), c.count);
            EXPECT_EQ(SlotCount::Read("CurrentHexIndex", " ID"), c.count);
            EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
        }
    }
}

}  // namespace

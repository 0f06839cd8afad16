/*
 * Builds preference keys by joining two pieces of text in order, adding no separator; any space
 * comes from the constants or the caller. Numbered keys pass through Digits first, which drops the
 * sign.
 */
#include "persistence/PrefsKeys.h"

#include "platform/core/Log.h"

namespace hexmoor::persistence {

namespace {
std::string Join(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a).append(b);
    return out;
}
std::string Digits(int n) {
    // Through int64 so that the lowest int has a magnitude too.
    long long magnitude = n < 0 ? -static_cast<long long>(n) : n;
    return std::to_string(magnitude);
}
}  // namespace

std::string PrefsKeys::Slot(int slot, std::string_view suffix) {
    // A negative number is logged but still yields a key: slot -3 with " ID" gives "3 ID", the
    // same key as slot 3.
    if (slot < 0) platform::Log::Error("Free-game slot number " + std::to_string(slot) + " is negative");
    return Join(Digits(slot), suffix);
}

// Number 2 with " Car" gives "2 Car", which WayPoints turns into "2 Car WayPoints".
std::string PrefsKeys::VehicleName(int number, std::string_view nameWord) { return Join(Digits(number), nameWord); }
std::string PrefsKeys::WayPoints(std::string_view vehicleName) { return Join(vehicleName, WAY_POINTS_SUFFIX); }
std::string PrefsKeys::Bonus(std::string_view bonusTypeName) { return Join(BONUS_PREFIX, bonusTypeName); }
std::string PrefsKeys::OpenApplySkin(std::string_view skinKey) { return Join(OPEN_APPLY_SKIN_PREFIX, skinKey); }
std::string PrefsKeys::Volume(std::string_view toggleObjectName) { return Join(VOLUME_PREFIX, toggleObjectName); }
std::string PrefsKeys::AnalyticsEvent(std::string_view prefixKey, std::string_view eventName) {
    return Join(prefixKey, eventName);
}

}  // namespace hexmoor::persistence

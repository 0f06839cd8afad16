#include "services/analytics/EventOnAwake.h"

#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/analytics/Analytics.h"

namespace hexmoor::services {

using platform::PlayerPrefs;

void EventOnAwake::LogEvent() {
    const std::string key = persistence::PrefsKeys::AnalyticsEvent(prefixKey, eventName);
    if (eventName.empty() || !oneshotEvent || PlayerPrefs::HasKey(key) || !Analytics::Instance) return;
    // An event dropped before the service was ready is tried again at the next creation.
    if (Analytics::Instance->AddLog(AnalitycsEvent(eventName))) PlayerPrefs::SetInt(key, 1);
}

}  // namespace hexmoor::services

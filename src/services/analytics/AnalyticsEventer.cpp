/*
 * Packs a name and text pairs into an event for the current Analytics instance; without an
 * instance the call does nothing, and the event is not counted as dropped.
 */
#include "services/analytics/AnalyticsEventer.h"

#include "platform/core/Log.h"
#include "services/analytics/Analytics.h"

namespace hexmoor::services {

void AnalyticsEventer::AddLog(const std::string& eventName, const std::vector<AnalyticsEventer_Parameter>& eventParameters) {
    Analytics* analytics = Analytics::Instance;
    if (!analytics) return;
    AnalitycsEvent event(eventName);
    // Values stay text: "5" is sent as a string, not as a number.
    for (const AnalyticsEventer_Parameter& p : eventParameters) event.AddParameter({p.parameterName, p.parameterValue});
    analytics->AddLog(event);
    // The debug line appears even when the event was dropped.
    if (!analytics->debug) return;
    std::string line = "EventName = <color=white>" + eventName + "</color>";
    for (const AnalyticsEventer_Parameter& p : eventParameters)
        line += "\nName = <color=cyan>" + p.parameterName + "</color>    ,    Value = <color=yellow>" + p.parameterValue +
                "</color>";
    platform::Log::Info(line);
}

}  // namespace hexmoor::services

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsParameter.h"
#include "services/analytics/DependencyStatus.h"

namespace hexmoor::services {

// The analytics service behind `Analytics`. The dependency check completes on the service's own
// thread; the other calls may come from that thread (initialisation) or the main thread (events),
// so a back end guards its own state.
class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Returns once a check under way has completed (its callback included).
    virtual void WaitForCheck() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetSessionTimeoutSeconds(int seconds) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace hexmoor::services

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/AnalitycsParameter.h"
#include "services/analytics/AnalyticsParameter.h"

namespace hexmoor::services {

// One event to send: a name and the service's parameters.
class AnalitycsEvent {
public:
    std::string eventName;
    std::vector<AnalyticsParameter> parameters;

    explicit AnalitycsEvent(std::string name);
    // Empty entries (none) are skipped.
    AnalitycsEvent(std::string name, const std::vector<std::optional<AnalyticsParameter>>& serviceParameters);
    // Each value is read by its type; a Long or Double that does not read as one is logged and left out.
    AnalitycsEvent(std::string name, const std::vector<AnalitycsParameter>& designerParameters);

    void AddParameter(const AnalyticsParameter& parameter);
    void AddParameter(const std::vector<AnalyticsParameter>& more);
    std::vector<AnalyticsParameter> GetParameters() const { return parameters; }
};

}  // namespace hexmoor::services

#pragma once
#include <string>
#include <vector>

#include "services/analytics/AnalyticsEventer_Parameter.h"

namespace hexmoor::services {

// The game's way to send an event by name, with text parameters.
class AnalyticsEventer {
public:
    static void AddLog(const std::string& eventName, const std::vector<AnalyticsEventer_Parameter>& eventParameters = {});
};

}  // namespace hexmoor::services

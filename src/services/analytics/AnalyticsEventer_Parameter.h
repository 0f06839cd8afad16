/*
 * Pairs a parameter's name with its value, both as text.
 */
#pragma once
#include <string>

namespace hexmoor::services {

struct AnalyticsEventer_Parameter {
    std::string parameterName;
    std::string parameterValue;
};

}  // namespace hexmoor::services

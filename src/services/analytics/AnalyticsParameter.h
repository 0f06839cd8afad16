#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace hexmoor::services {

// One parameter of an event as the analytics service takes it: a name and a text, whole or real value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace hexmoor::services

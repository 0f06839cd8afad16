#pragma once
#include <string>

#include "services/analytics/ParameterValueType.h"

namespace hexmoor::services {

// A designer's event parameter: the value is kept as text and read by its type when sent.
struct AnalitycsParameter {
    ParameterValueType valueType = ParameterValueType::String;
    std::string name;
    std::string value;
};

}  // namespace hexmoor::services

#pragma once
#include "chains/GlobalMissionData.h"
#include "platform/core/Asset.h"

namespace hexmoor::chains {

// One goal of a mission as the designer stored it.
class GlobalMissionConfig : public platform::Asset {
public:
    GlobalMissionData data;
};

}  // namespace hexmoor::chains

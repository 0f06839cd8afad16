#pragma once
#include <string>

#include "platform/core/Object.h"

namespace hexmoor::platform {

// A configuration asset: designer data that lives outside every scene, for the whole process.
class Asset : public Object {
public:
    std::string name;
    // Set by whoever must keep the asset when unused assets are unloaded.
    bool keepLoaded = false;
};

}  // namespace hexmoor::platform

#pragma once
#include <string>

namespace hexmoor::services {

// A prepared review request, ready to launch (once).
struct ReviewInfo {
    std::string text;
};

}  // namespace hexmoor::services

/*
 * Plain text fields describing one channel, passed to the manager at initialisation.
 */
#pragma once
#include <string>

namespace hexmoor::services {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

}  // namespace hexmoor::services

#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace hexmoor::services {

// One local notification as the notification manager keeps it.
struct GameNotification {
    using Clock = std::chrono::system_clock;

    std::optional<int32_t> id;
    std::string title;
    std::string body;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;
    Clock::time_point deliveryTime{};
    int32_t badgeNumber = 0;
    // Kept across restarts of the device (on the desktop: of the game).
    bool reschedule = false;
};

}  // namespace hexmoor::services

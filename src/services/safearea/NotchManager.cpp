/*
 * Turns the screen's safe area into anchors, fractions of the screen's width and height, and keeps
 * them for later callers. GetAnchors computes them on first use through the static ComputeAnchors,
 * while the two offsets are read afresh in pixels on each call.
 */
#include "services/safearea/NotchManager.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/system/SystemInfo.h"

namespace hexmoor::services {

void NotchManager::Awake() {
    if (instance && instance != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

void NotchManager::OnDestroy() {
    // A duplicate being destroyed must leave the registered manager in place.
    if (instance == this) instance = nullptr;
}

NotchManager::Anchors NotchManager::GetAnchors() {
    // Two zero vectors mean "not computed yet"; a length of at least 0.00001 counts as set. Once
    // set, the stored anchors are returned even if the screen changes.
    auto set = [](glm::vec2 v) { return glm::dot(v, v) >= 1e-10f; };
    if (set(anchors.first) || set(anchors.second)) return anchors;
    anchors = ComputeAnchors(platform::Screen::safeArea(), static_cast<float>(platform::Screen::width),
                             static_cast<float>(platform::Screen::height), platform::SystemInfo::OperatingSystem(),
                             sizeMultiply);
    ++computations;
    return anchors;
}

float NotchManager::GetUpOffset() const {
    const platform::Screen::Area area = platform::Screen::safeArea();
    return static_cast<float>(platform::Screen::height) - (area.y + area.height);
}

float NotchManager::GetDownOffset() const { return platform::Screen::safeArea().y; }

NotchManager::Anchors NotchManager::ComputeAnchors(platform::Screen::Area safeArea, float width, float height,
                                                   const std::string& operatingSystem, float sizeMultiply) {
    // Without a usable size the anchors span the full screen, which also avoids dividing by zero.
    if (width <= 0.0f || height <= 0.0f) return {{0, 0}, {1, 1}};
    const float m = ReadsAsAndroid8(operatingSystem) ? sizeMultiply : 1.0f;
    // With a height of 2400, y 0 and an area 2300 high, the top anchor is about 0.958, or 0.910
    // with a multiplier of 0.95.
    return {{safeArea.x / width, safeArea.y / height},
            {(safeArea.x + safeArea.width) / width, m * (safeArea.y + safeArea.height) / height}};
}

bool NotchManager::ReadsAsAndroid8(const std::string& operatingSystem) {
    const size_t dash = operatingSystem.find('-');
    if (dash == std::string::npos) return false;
    // From "API-26 (" the three characters are "26 ", trimmed to "26"; "API-260" reads as 260 and
    // does not match.
    std::string digits = operatingSystem.substr(dash + 1, 3);
    const size_t first = digits.find_first_not_of(' ');
    const size_t last = digits.find_last_not_of(' ');
    if (first == std::string::npos) return false;
    digits = digits.substr(first, last - first + 1);
    int level = 0;
    auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (error != std::errc() || ptr != digits.data() + digits.size()) return false;
    return level == 26 || level == 27;
}

}  // namespace hexmoor::services

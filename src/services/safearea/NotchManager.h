#pragma once
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "board/Singleton.h"
#include "platform/core/Screen.h"

namespace hexmoor::services {

// Computes, once per process, the anchors of the screen's safe area (the part clear of notches and
// rounded corners) for the panels that must keep inside it.
class NotchManager : public board::Singleton<NotchManager> {
public:
    using Anchors = std::pair<glm::vec2, glm::vec2>;

    static inline NotchManager* instance = nullptr;

    float sizeMultiply = 0.95f;
    Anchors anchors{{0, 0}, {0, 0}};

    void Awake() override;
    void OnDestroy() override;

    Anchors GetAnchors();
    float GetUpOffset() const;
    float GetDownOffset() const;

    // The anchors of `safeArea` on a width x height screen; the top edge is shrunk by `sizeMultiply`
    // when `operatingSystem` names Android platform level 26 or 27.
    static Anchors ComputeAnchors(platform::Screen::Area safeArea, float width, float height,
                                  const std::string& operatingSystem, float sizeMultiply);
    // The number read from the three characters after the first "-", if they read as one.
    static bool ReadsAsAndroid8(const std::string& operatingSystem);
    // How many times the anchors were computed (a second client must not compute them again).
    int computations = 0;
};

}  // namespace hexmoor::services

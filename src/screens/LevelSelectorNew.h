#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Collider;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// Shows which markers of the second map layout are open: the icons of missions below the stored
// "LevelsUnlocked" (default 1) show the open picture, the others the closed one.
class LevelSelectorNew : public platform::Component {
public:
    // One per marker: their number is the number of markers.
    std::vector<platform::Ref<platform::Collider>> levelsColliders;
    std::vector<platform::Ref<platform::Image>> imagesOfLevelIcons;
    std::string closedLevel;
    std::string openLevel;
    int32_t levelsUnlocked = 1;

    void Start() override;
};

}  // namespace hexmoor::screens

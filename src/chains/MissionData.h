#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Image;
class LocalizedText;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::chains {

// One goal row of a mission popup: the goal's phrase with its progress, and its icon in a frame.
struct MissionData {
    platform::Ref<platform::Text> missionDescription;
    // The label's phrase link: its key is the goal's missionID.
    platform::Ref<platform::LocalizedText> missionDescriptionLocalization;
    platform::Ref<platform::GameObject> iconObject;
    platform::Ref<platform::Image> missionIcon;
};

}  // namespace hexmoor::chains

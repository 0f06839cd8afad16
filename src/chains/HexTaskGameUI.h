#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Image;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::chains {

// One entry of the task panel: the icon and the score text of one open quest, mirrored from the
// quest label of its tile.
class HexTaskGameUI : public platform::Component {
public:
    // The questID of the quest the entry shows.
    std::string Id;
    // The quest tile the entry follows. Two open quests may share an identifier, so the entry is
    // tied to its tile: closing one of them leaves the other's entry in place.
    platform::Ref<board::HexOfWorld> hex;
    // Shows the quest's icon.
    platform::Ref<platform::Image> questIcon;
    // Shows the quest's score text, in the colour of the tile's label.
    platform::Ref<platform::Text> score;
};

}  // namespace hexmoor::chains

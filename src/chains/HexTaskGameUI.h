#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::chains {

// One entry of the task panel: the icon and the score text of one open quest, mirrored from the
// quest label of its tile.
class HexTaskGameUI : public platform::Component {
public:
    struct Label {
        std::string text;
        platform::Vector4 color{1.0f};
    };

    // The questID of the quest the entry shows.
    std::string Id;
    // Sprite name of the quest's icon.
    std::string questIcon;
    // The quest's score text, in the colour of the tile's label.
    Label score;
};

}  // namespace hexmoor::chains

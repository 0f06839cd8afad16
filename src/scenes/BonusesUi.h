#pragma once
#include <vector>

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::board {
class CellOfWorldDataConfig;
}

namespace hexmoor::bonuses {
class UIBonusHex;
class UIBonusesPanel;
}

namespace hexmoor::scenes {

// The board screen's bonus column at the right edge: the three counted bonuses, each a button named
// after its BonusType with an icon, its counter badge, the tiles still to go while it cools down and
// the advertisement offer once it is spent; under them the wild tile's button.
class BonusesUi {
public:
    static bonuses::UIBonusesPanel* BuildPanel(platform::GameObject* canvas);
    // The wild tile's button under the panel, its candidates taken from the content's tile kinds.
    static bonuses::UIBonusHex* BuildBonusHex(platform::GameObject* canvas, bool useUI);
    // The button that leaves the editing of the unconfirmed tile for the camera and back.
    static void BuildChangeModeButton(platform::GameObject* canvas);
};

}  // namespace hexmoor::scenes

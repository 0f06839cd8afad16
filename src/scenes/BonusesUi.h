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
    // The column stands at the middle of the right edge; the buttons' centres from the column's top,
    // in the order remove, swap, replace (the tutorial draws its pictures of them there).
    static constexpr float kColumnX = -64.0f, kColumnY = 60.0f, kColumnHeight = 300.0f, kButtonSize = 84.0f;
    static constexpr float kButtonY[3] = {-50.0f, -150.0f, -250.0f};

    static bonuses::UIBonusesPanel* BuildPanel(platform::GameObject* canvas);
    // The wild tile's button under the panel, its candidates taken from the content's tile kinds.
    static bonuses::UIBonusHex* BuildBonusHex(platform::GameObject* canvas, bool useUI);
    // The button that leaves the editing of the unconfirmed tile for the camera and back.
    static void BuildChangeModeButton(platform::GameObject* canvas);
};

}  // namespace hexmoor::scenes

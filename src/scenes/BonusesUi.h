#pragma once

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::bonuses {
class UIBonusesPanel;
}

namespace hexmoor::scenes {

// The board screen's bonus column at the right edge: the three counted bonuses, each a button named
// after its BonusType with an icon, its counter badge, the tiles still to go while it cools down and
// the advertisement offer once it is spent; under them the wild tile's button.
class BonusesUi {
public:
    static bonuses::UIBonusesPanel* BuildPanel(platform::GameObject* canvas);
};

}  // namespace hexmoor::scenes

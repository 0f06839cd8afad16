#pragma once
#include <cstdint>
#include <vector>

#include "board/Singleton.h"
#include "board/TutorialProgress.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hexmoor::screens {

// The tutorial of the first missions: instruction screens shown one at a time. The state the game's
// tutorial steps consult is its TutorialProgress.
class Tutorial : public board::Singleton<Tutorial>, public board::TutorialProgress {
public:
    using board::Singleton<Tutorial>::Instance;
    void Awake() override;

    platform::Ref<platform::GameObject> blockBonusButtonPanel;
    platform::Ref<platform::GameObject> blockTopButtons;
    platform::Ref<platform::GameObject> bonusButtonsImages;
    std::vector<platform::Ref<platform::GameObject>> screens;

    // The tutorial asks for the tile in hand to be replaced (the bonus panel's replace bonus).
    static inline platform::Event<> ReplaceTopHexInTutorialEvent;

    // Hides the screen shown, if the index is one.
    void CloseCurrent();
    // Closes the current screen and, while the tutorial runs, shows the next (ending the tutorial
    // after the last).
    void NextScreen() override;
    // Ends the tutorial and stores how far it went.
    void EndTutorial();
};

}  // namespace hexmoor::screens

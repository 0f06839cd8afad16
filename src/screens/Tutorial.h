#pragma once
#include <cstdint>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "board/Singleton.h"
#include "board/TutorialProgress.h"
#include "chains/QuestHexDataConfig.h"
#include "content/TutorialScreenData.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::screens {

// The tutorial of the first missions and of the first river mission: instruction screens shown one at
// a time, two overlays that keep the bonus buttons and the top buttons out of reach, and the answer to
// a wrong placement. Lives for the whole run once made; the state the game's tutorial steps consult is
// its TutorialProgress.
class Tutorial : public board::Singleton<Tutorial>, public board::TutorialProgress {
public:
    using board::Singleton<Tutorial>::Instance;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    platform::Ref<platform::GameObject> blockBonusButtonPanel;
    platform::Ref<platform::GameObject> blockTopButtons;
    platform::Ref<platform::GameObject> bonusButtonsImages;
    std::vector<platform::Ref<platform::GameObject>> screens;
    // What each screen is for, in the order of `screens`: its mission and its button.
    std::vector<content::TutorialScreenData> screensData;
    platform::Ref<chains::QuestHexDataConfig> questTutorial;
    platform::Ref<board::CellOfWorldDataConfig> hexToReplaceBonusButton;

    // Wrong placements: mission 0; mission 1 with tiles left; the river mission with the deck empty;
    // mission 1 with the deck empty; the river mission with tiles left. Each block counts its own.
    int32_t indexMistake1 = 0;
    int32_t indexMistake2 = 0;
    int32_t indexMistake3 = 0;
    int32_t indexMistake4 = 0;
    int32_t indexMistake5 = 0;

    // The tutorial asks for the tile in hand to be replaced (the bonus panel's replace bonus).
    static inline platform::Event<> ReplaceTopHexInTutorialEvent;
    // The tutorial ended: its blockers are gone and what they held is the player's again.
    static inline platform::Event<> OnTutorialEnded;

    // Reads the stored state ("IsTutorial", absent meaning a first run) and starts if it runs.
    void UpdateStatusIsTutorial();
    // Shows the first screen of the block (in the river mission the one after the stored resume
    // index) and both blockers.
    void StartTutorial();
    // Hides the screen shown, if the index is one.
    void CloseCurrent();
    // Closes the current screen and, while the tutorial runs, shows the next (ending the tutorial
    // after the last).
    void NextScreen() override;
    // Ends the tutorial and stores how far it went.
    void EndTutorial();
    // The tutorial's chain test failed for the tile just laid: the deck gives a tile again, the tile is
    // taken back, and from the second mistake on the same instruction is shown again.
    void RepeatInstallationHex(board::HexOfWorld* lastHex);
    // The end button of a won lesson: the mission popup shows its victory; winning mission 1 ends the
    // first block, winning the river mission the tutorial.
    void EndTutorialLevel();
    // The replace button of a lesson.
    void ReplaceTopHexInTutorial();
    void ShowLevelEndScreen() override;

    // Index of the screen of `mission` that carries the end button at or after `from`, or -1.
    int32_t LevelEndScreen(int32_t mission, int32_t from) const;

private:
    void ShowScreen(int32_t index, bool shown);
    // The first screen of the river block, for a stored resume index that does not lead into it.
    int32_t FirstScreenOf(int32_t mission) const;
    int32_t MissionOfScreen(int32_t index) const;

    // False for a second tutorial, which destroys itself at once.
    bool isInstance_ = false;
};

}  // namespace hexmoor::screens

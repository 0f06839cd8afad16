#include "screens/StartingGame.h"
#include "screens/SceneNames.h"

#include "persistence/SaveLoadSystem.h"
#include "screens/DisplaySettings.h"
#include "screens/LoadingScreen.h"

namespace hexmoor::screens {

void StartingGame::Start() {
    // The window mode the player chose last time.
    DisplaySettings::Apply();
    // The save file's load is switching to the scene the player was last in: loading the menu now
    // would replace that switch.
    if (persistence::SaveLoadSystem::isLoaded) return;
    if (LoadingScreen* loading = LoadingScreen::instance()) loading->LoadScene(SceneNames::MAIN_MENU);
}

}  // namespace hexmoor::screens

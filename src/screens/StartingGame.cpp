#include "screens/StartingGame.h"
#include "screens/SceneNames.h"

#include "screens/LoadingScreen.h"

namespace hexmoor::screens {

void StartingGame::Start() {
    if (LoadingScreen* loading = LoadingScreen::instance()) loading->LoadScene(SceneNames::MAIN_MENU);
}

}  // namespace hexmoor::screens

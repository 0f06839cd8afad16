#include "screens/StartingGame.h"

#include "screens/LoadingScreen.h"

namespace hexmoor::screens {

void StartingGame::Start() {
    if (LoadingScreen* loading = LoadingScreen::instance()) loading->LoadScene("MainMenu");
}

}  // namespace hexmoor::screens

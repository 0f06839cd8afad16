/*
 * Fills this component's references first and checks isFirstRun only afterwards, so a component
 * made later in the same run still gets its references while the initialisation is skipped.
 */
#include "board/SingletonsReferences.h"

#include "board/FindSingletonInProject.h"
#include "persistence/SaveLoadSystem.h"

namespace hexmoor::board {

void SingletonsReferences::FindAndAddAllSingletonsInProject() {
    if (collaborators.findScreensManager) collaborators.findScreensManager(screensManager);
    FindSingletonInProject<GameMode>::Find(gameMode);
    FindSingletonInProject<SingletonHexCollection>::Find(hexCollection);
    FindSingletonInProject<GameSettings>::Find(gameSettings);
}

void SingletonsReferences::Awake() {
    if (!screensManager) FindAndAddAllSingletonsInProject();
    if (!isFirstRun) return;
    // The objects are reached through Instance(), not the fields above; a missing one is passed
    // over and the later steps still run.
    if (auto* mode = GameMode::Instance()) mode->Init();
    if (auto* deck = SingletonHexCollection::Instance()) deck->Init();
    persistence::SaveLoadSystem::Init();
    if (auto* settings = GameSettings::Instance()) settings->Init();
    isFirstRun = false;
}

}  // namespace hexmoor::board

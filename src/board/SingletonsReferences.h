#pragma once
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include <functional>

#include "platform/core/Component.h"

namespace hexmoor::screens {
class UISingletonScreensManager;
}

namespace hexmoor::board {

// The start-up component of the first scene: finds the configuration singletons and, once per
// process run, initialises the mode, the deck, the save system and the settings in that order.
class SingletonsReferences : public platform::Component {
public:
    screens::UISingletonScreensManager* screensManager = nullptr;
    GameMode* gameMode = nullptr;
    SingletonHexCollection* hexCollection = nullptr;
    GameSettings* gameSettings = nullptr;
    static inline bool isFirstRun = true;

    // The screens sit above the board: their manager is looked up by whoever builds the scene.
    struct Collaborators {
        std::function<void(screens::UISingletonScreensManager*&)> findScreensManager;
    };
    static inline Collaborators collaborators;

    void FindAndAddAllSingletonsInProject();
    void Awake() override;
};

}  // namespace hexmoor::board

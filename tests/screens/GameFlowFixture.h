#pragma once
#include <string>

#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "scenes/GameBootstrap.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreensFixture.h"

namespace screenstest {

// The configuration assets, a loading screen and the two scenes it can load (empty here), so that
// scene changes can be watched: `loadedScene` names the last scene that became active.
class GameFlowFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        loadedScene.clear();
        auto& engine = Engine::Get();
        if (withContent) {
            // The shipped content fills the configuration assets (missions with their decks).
            scenes::GameBootstrap::Options options;
            options.inMemoryPrefs = true;
            scenes::GameBootstrap::Start(options);
            mode = board::GameMode::Instance();
            settings = board::GameSettings::Instance();
            deck = board::SingletonHexCollection::Instance();
        } else {
            mode = engine.CreateAsset<board::GameMode>("GameMode");
            settings = engine.CreateAsset<board::GameSettings>("GameSettings");
            deck = engine.CreateAsset<board::SingletonHexCollection>("SingletonHexCollection");
        }
        for (const char* scene : {"MainMenu", "Game"})
            SceneManager::Get().Register(scene, std::string(scene) == "Game" ? 2 : 1, [](Scene&) {});
        // Tables of cases run SetUp again inside one test: never leave a second listener behind.
        SceneManager::Get().sceneLoaded.Unsubscribe(loadedToken);
        loadedToken = SceneManager::Get().sceneLoaded.Subscribe([this](Scene* s) { loadedScene = s->name(); });
        GameObject::Create("LoadingScreen")->AddComponent<screens::LoadingScreen>();
    }
    void TearDown() override { SceneManager::Get().sceneLoaded.Unsubscribe(loadedToken); }

    void DealTiles(int count, int laid) {
        deck->hexesInDeck.assign(static_cast<size_t>(count), nullptr);
        deck->currentIndex = laid;
    }
    // Presses the widget with that name under `root`, as the player would.
    static void Press(GameObject* root, const std::string& name) {
        for (auto* button : root->GetComponentsInChildren<Button>(true))
            if (button->gameObject()->name() == name) {
                button->Press();
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    static Button* Find(GameObject* root, const std::string& name) {
        for (auto* button : root->GetComponentsInChildren<Button>(true))
            if (button->gameObject()->name() == name) return button;
        return nullptr;
    }

    bool withContent = false;
    board::GameMode* mode = nullptr;
    board::GameSettings* settings = nullptr;
    board::SingletonHexCollection* deck = nullptr;
    std::string loadedScene;
    uint64_t loadedToken = 0;
};

}  // namespace screenstest

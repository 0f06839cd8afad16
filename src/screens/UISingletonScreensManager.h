#pragma once
#include <vector>

#include "board/AssetSingleton.h"
#include "screens/RegisteredScreen.h"

namespace hexmoor::screens {

// The screens of the game: each a kind of screen component and the template that builds its object,
// in registration order (ScreensCatalog registers them all at start-up). Lives for the whole process.
class UISingletonScreensManager : public board::AssetSingleton<UISingletonScreensManager> {
public:
    std::vector<RegisteredScreen> screens;
    // Whether hiding a screen that is not shown logs a warning.
    bool showWarnings = false;

    // Registers the template of a screen of kind S after the others.
    template <class S>
    RegisteredScreen& Register(platform::Template templ) {
        screens.push_back(RegisteredScreen::Of<S>(std::move(templ)));
        return screens.back();
    }
    // The first registered screen of kind S, or none.
    template <class S>
    RegisteredScreen* Find() {
        for (auto& screen : screens)
            if (screen.Is<S>()) return &screen;
        return nullptr;
    }

    // HideScreen on every registered screen, in list order.
    void HideAllScreens();

    // The manager asset, created when the process has none yet.
    static UISingletonScreensManager* EnsureCreated();
};

}  // namespace hexmoor::screens

#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "screens/UISingletonScreensManager.h"

namespace hexmoor::screens {

// Shows and hides the registered screen of kind T.
template <class T>
class ScreensHelper {
public:
    // Shows the first registered T; with needToHideOther every registered screen is hidden first.
    static void Show(bool needToHideOther) {
        auto* manager = UISingletonScreensManager::Instance();
        RegisteredScreen* screen = manager ? manager->Find<T>() : nullptr;
        if (!screen) {
            platform::Log::Error("Экран UI типа " + platform::TypeNameString<T>() +
                                 " не обнаружен в UISingletonScreensManager для отображения");
            return;
        }
        if (needToHideOther) manager->HideAllScreens();
        screen->ShowScreen();
    }

    static void Hide() {
        auto* manager = UISingletonScreensManager::Instance();
        RegisteredScreen* screen = manager ? manager->Find<T>() : nullptr;
        if (!screen) {
            platform::Log::Error("Экран UI типа " + platform::TypeNameString<T>() +
                                 " не обнаружен в UISingletonScreensManager для скрытия");
            return;
        }
        screen->HideScreen();
    }

    // The first live T in the scene (the shown copy), or none.
    static T* GetScreen() { return platform::Engine::Get().FindObjectOfType<T>(); }
};

}  // namespace hexmoor::screens

/*
 * Shows a screen by copying its template under an overlay canvas and hides it by destroying that
 * copy. The instance methods hand their own template and reference to the static ShowCopy and
 * HideCopy, which also serve callers that keep these themselves. The reference links the two
 * steps: ShowCopy fills it, HideCopy destroys what it points to and clears it.
 */
#include "screens/UIScreen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "screens/Tutorial.h"
#include "screens/UISingletonScreensManager.h"

namespace hexmoor::screens {

using platform::Canvas;
using platform::Engine;
using platform::GameObject;
using platform::Log;

namespace {

// Turns a mangled type name into a readable one for the log. __cxa_demangle returns a malloc'ed
// buffer, hence std::free as the deleter; if it fails the raw name is used.
std::string RuntimeTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void UIScreen::Init() { gameObject()->SetActive(false); }

void UIScreen::ShowScreen() { ShowCopy(this, _gameObject, _gameObjectOnScene); }

// typeid of the dereferenced object gives its most derived class, so the warning names the actual
// screen rather than UIScreen.
void UIScreen::HideScreen() { HideCopy(this, _gameObjectOnScene, RuntimeTypeName(typeid(*this))); }

Canvas* UIScreen::TargetCanvas() {
    Canvas* target = nullptr;
    // Nested canvases are parts of their root (a popup may carry one for its own draw order): a
    // screen placed under one would vanish with that popup.
    for (Canvas* canvas : Engine::Get().FindObjectsOfType<Canvas>())
        if (canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay && canvas->isRootCanvas() &&
            !canvas->GetComponent<Tutorial>())
            target = canvas;
    return target;
}

void UIScreen::ShowCopy(IUIScreen* screen, const platform::Template& templ, platform::Ref<GameObject>& onScene) {
    if (Engine::Get().FindObjectsOfType<Canvas>().empty()) {
        Log::Error(NO_CANVAS_MESSAGE);
        return;
    }
    Canvas* target = TargetCanvas();
    if (!target) return;
    if (!templ) {
        Log::Error("UI скрин без шаблона: нечего показывать");
        return;
    }
    GameObject* copy = templ.Instantiate(target->transform());
    onScene = copy;
    if (copy) copy->SetActive(true);
    // Reached only past the checks above: each early return leaves onScene as it was and tells the
    // listeners nothing.
    UIScreen::_OnShow.Invoke(screen);
}

void UIScreen::HideCopy(IUIScreen* screen, platform::Ref<GameObject>& onScene, const std::string& typeName) {
    if (Engine::Get().FindObjectsOfType<Canvas>().empty()) {
        Log::Error(NO_CANVAS_MESSAGE);
        return;
    }
    if (GameObject* shown = onScene.get()) {
        platform::Destroy(shown);
        // Cleared at once, so a second hide takes the warning branch instead of destroying the
        // same object again.
        onScene.Reset();
    } else if (auto* manager = UISingletonScreensManager::Instance(); manager && manager->showWarnings) {
        Log::Warning("UI скрин " + typeName + " отсутствует на сцене! Нечего скрывать.");
    }
    UIScreen::_OnHide.Invoke(screen);
}

}  // namespace hexmoor::screens

#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "screens/IUIScreen.h"

namespace hexmoor::platform {
class Canvas;
}

namespace hexmoor::screens {

// Base of every screen component: a page or popup whose object is copied under the scene's overlay
// canvas to show it and destroyed to hide it.
//
// A copy made by its owner (the quit question, the end-of-game popups) has no copy of its own, so
// HideScreen on it destroys nothing and only raises _OnHide; the registered screens of
// UISingletonScreensManager are the ones that show and hide copies.
class UIScreen : public platform::Component, public IUIScreen {
public:
    // Shared by every screen: raised after any screen was shown, after any was hidden (also when
    // there was nothing to hide).
    static inline ScreenEvent _OnShow;
    static inline ScreenEvent _OnHide;

    // The template of the screen's object, and the copy currently shown.
    platform::Template _gameObject;
    platform::Ref<platform::GameObject> _gameObjectOnScene;

    void setGo(const platform::Template& value) override { _gameObject = value; }
    const platform::Template& go() const override { return _gameObject; }
    void setOnShow(const ScreenEvent& value) override { _OnShow = value; }
    ScreenEvent& OnShow() override { return _OnShow; }
    void setOnHide(const ScreenEvent& value) override { _OnHide = value; }
    ScreenEvent& OnHide() override { return _OnHide; }

    void Init() override;
    void ShowScreen() override;
    void HideScreen() override;

    // The steps every screen shares, for whoever holds a template and its shown copy.
    // Copies the template under the last overlay canvas of the scene (canvases of the tutorial apart)
    // and raises _OnShow; no canvas at all is an error, no fitting canvas shows nothing silently.
    static void ShowCopy(IUIScreen* screen, const platform::Template& templ, platform::Ref<platform::GameObject>& onScene);
    // Destroys the shown copy (a warning names `typeName` when there is none and warnings are on)
    // and raises _OnHide.
    static void HideCopy(IUIScreen* screen, platform::Ref<platform::GameObject>& onScene, const std::string& typeName);
    // The canvas screens are shown under, or none.
    static platform::Canvas* TargetCanvas();

    static constexpr const char* NO_CANVAS_MESSAGE = "На сцене отсутствует канвас для UI!";
};

}  // namespace hexmoor::screens

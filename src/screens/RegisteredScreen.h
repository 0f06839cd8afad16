#pragma once
#include <string>
#include <typeindex>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/TypeName.h"
#include "screens/IUIScreen.h"

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::screens {

class UIScreen;

// One entry of UISingletonScreensManager: the kind of screen component a template's object carries,
// and the template that builds that object. Templates here are factories, not objects, so the entry
// itself stands for "the screen component on the template": it keeps the copy it shows (which, being
// a scene object, reads as none after a scene change) and shows and hides it as every screen does.
class RegisteredScreen : public IUIScreen {
public:
    template <class S>
    static RegisteredScreen Of(platform::Template templ) {
        static_assert(std::is_base_of_v<UIScreen, S>);
        return RegisteredScreen(typeid(S), platform::TypeNameString<S>(), std::move(templ));
    }

    // Kinds compare exactly: every screen class is a leaf of UIScreen.
    template <class S>
    bool Is() const { return kind_ == std::type_index(typeid(S)); }
    std::type_index kind() const { return kind_; }
    const std::string& typeName() const { return typeName_; }
    // The copy shown now, or none.
    platform::GameObject* shown() const { return _gameObjectOnScene.get(); }

    void setGo(const platform::Template& value) override { _gameObject = value; }
    const platform::Template& go() const override { return _gameObject; }
    void setOnShow(const ScreenEvent& value) override;
    ScreenEvent& OnShow() override;
    void setOnHide(const ScreenEvent& value) override;
    ScreenEvent& OnHide() override;
    void ShowScreen() override;
    void HideScreen() override;
    // Nothing to deactivate: the entry has no object of its own.
    void Init() override {}

private:
    RegisteredScreen(std::type_index kind, std::string typeName, platform::Template templ)
        : kind_(kind), typeName_(std::move(typeName)), _gameObject(std::move(templ)) {}

    std::type_index kind_;
    std::string typeName_;
    platform::Template _gameObject;
    platform::Ref<platform::GameObject> _gameObjectOnScene;
};

}  // namespace hexmoor::screens

#pragma once
#include "platform/core/Event.h"

namespace hexmoor::platform {
class Template;
}

namespace hexmoor::screens {

class IUIScreen;
using ScreenEvent = platform::Event<IUIScreen*>;

// A screen addressed by type: the object it copies to show itself, the shared show and hide events,
// and showing and hiding. Both the screen components and the manager's registrations implement it.
class IUIScreen {
public:
    virtual ~IUIScreen() = default;

    virtual void setGo(const platform::Template& value) = 0;
    virtual const platform::Template& go() const = 0;
    virtual void setOnShow(const ScreenEvent& value) = 0;
    virtual ScreenEvent& OnShow() = 0;
    virtual void setOnHide(const ScreenEvent& value) = 0;
    virtual ScreenEvent& OnHide() = 0;
    virtual void ShowScreen() = 0;
    virtual void HideScreen() = 0;
    virtual void Init() = 0;
};

}  // namespace hexmoor::screens

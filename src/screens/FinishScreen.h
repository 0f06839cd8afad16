#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::platform {
class Canvas;
}

namespace hexmoor::screens {

// Creates the victory popup when the mission is won and the lose popup when it is lost.
class FinishScreen : public platform::Component {
public:
    platform::Template screenVictoryPopup;
    platform::Template screenLosePopup;
    platform::Ref<platform::Canvas> dynamicObjectsCanvas;

    void WinGame();
    void LoseGame();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Create(const platform::Template& popup);
};

}  // namespace hexmoor::screens

#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class Image;
class LocalizedText;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// A house advertisement on the screen: a card about one of the game's own features with a countdown
// in real time and a close button. `onWatched` runs once, when the countdown runs out; closing a
// rewarded card earlier forfeits it, an interstitial can be closed only once it has run.
class HouseAdCard : public platform::Component {
public:
    float secondsLeft = 0.0f;
    float totalSeconds = 0.0f;
    bool rewarded = false;
    std::function<void()> onWatched;
    std::function<void()> onClosed;

    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::LocalizedText> countdownText;
    // Fills as the countdown runs.
    platform::Ref<platform::Image> progress;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Close();

private:
    void ShowCountdown();
    int shownSeconds_ = -1;
};

}  // namespace hexmoor::services

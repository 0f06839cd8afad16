#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::services {

class SkinsData;

// The board's weather: rain in autumn, snow in winter, none in summer, as the installed skin
// ("CurrentWeather") says when the board scene starts. The effects stay over the part of the board
// the main camera looks at, so a small area of falling particles covers every view.
class WeatherConditions : public platform::Component {
public:
    platform::Ref<SkinsData> skinsData;
    platform::Ref<platform::GameObject> rainEffect;
    platform::Ref<platform::GameObject> snowEffect;
    std::string currentWeather;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace hexmoor::services

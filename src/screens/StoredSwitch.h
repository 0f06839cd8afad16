#pragma once
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Toggle;
}

namespace hexmoor::screens {

// Keeps the player's choice of the switch on its object under `key` (int 1 or 0), so that it stands
// as they left it in every later game. Until the player flips it the key is absent and the switch
// shows the value it was built with.
class StoredSwitch : public platform::Component {
public:
    explicit StoredSwitch(std::string storedKey) : key(std::move(storedKey)) {}

    const std::string key;
    // The switch on the same object, found when it first runs.
    platform::Ref<platform::Toggle> toggle;

    void Awake() override;
    void OnDestroy() override;

private:
    void Store(bool isOn);
};

}  // namespace hexmoor::screens

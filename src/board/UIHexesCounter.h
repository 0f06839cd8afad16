#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Text;
}

namespace hexmoor::board {

// The label of tiles left; the deck writes the number into it.
class UIHexesCounter : public platform::Component {
public:
    platform::Ref<platform::Text> hexesLeftCounter;
};

}  // namespace hexmoor::board

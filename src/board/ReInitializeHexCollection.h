#pragma once
#include "platform/core/Component.h"

namespace hexmoor::board {

// Deals the deck again whenever a game scene starts.
class ReInitializeHexCollection : public platform::Component {
public:
    void Awake() override;
};

}  // namespace hexmoor::board

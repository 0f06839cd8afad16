#pragma once

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::board {

// Something the player can tap on the board: a cell, a place zone or a tile picture. The placement
// controller tells them apart by their concrete type.
class IInteractble {
public:
    virtual ~IInteractble() = default;
    virtual platform::GameObject* go() const = 0;
};

}  // namespace hexmoor::board

#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace hexmoor::platform {
class GroundPlane;
}
namespace hexmoor::input {
class CameraBoardBounds;
}

namespace hexmoor::look {

// The ground the board stands on: a GroundPlane under the tiles painted from the season's plain land,
// darker and duller than the tiles so that they stand out, repainted when the season changes. Given
// the board's bounds it grows with the board (its rim `margin` beyond the outermost tiles); without,
// it keeps the radius it was given, round its own position.
class BoardGround : public platform::Component {
public:
    platform::Ref<input::CameraBoardBounds> board;
    float margin = 7.0f;
    // The ground lies this far below the tiles' foot, so that it never fights them for a pixel.
    static constexpr float kDepth = 0.01f;

    // A ground object at the board's foot; `radius` until a board's bounds say otherwise.
    static BoardGround* Create(float radius, input::CameraBoardBounds* board = nullptr);
    platform::GroundPlane* plane() const;

    void Awake() override;
    void Update() override;

private:
    void Paint();
    void Follow(float dt);

    platform::MaterialPtr material_;
    uint64_t season_ = 0;
};

}  // namespace hexmoor::look

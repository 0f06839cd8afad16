#pragma once
#include <vector>

#include "board/Side.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::look {

// Marks the sides of the waiting (unconfirmed) tile that a neighbour does not accept: a red bar
// along the edge and a small cross just inside it, so the player sees which turn or place is wrong.
// Follows the tile as it is turned or moved; nothing shows while it turns, fits or once confirmed.
class ConflictSideMarks : public platform::Component {
public:
    static constexpr platform::Vector4 kMarkColor{0.92f, 0.12f, 0.10f, 1.0f};

    // The sides marked now, in side order (empty when nothing is marked).
    const std::vector<board::Side>& markedSides() const { return marked_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Show(board::HexOfWorld* tile, const std::vector<board::Side>& sides);
    void Hide();

    // One mark per side, made once and kept hidden while unused.
    std::vector<platform::Ref<platform::GameObject>> marks_;
    std::vector<board::Side> marked_;
};

}  // namespace hexmoor::look

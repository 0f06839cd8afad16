#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace hexmoor::board {

class HexOfWorld;

// A 3D picture of a tile in the interface (a board cell seen by the interface camera), bound to the
// deck: the tile in hand or the next tile.
class UIHexPreview : public platform::Component {
public:
    enum class HexPreviewType : int32_t { Current = 0, Next = 1, Left = 2, Right = 3 };

    // The cell that shows the tile.
    platform::Ref<HexOfWorld> hex;
    // The layer of the camera that renders the picture; the lowest layer set is used.
    uint32_t cameraObjectsMask = 0;
    HexPreviewType currentType = HexPreviewType::Current;
    // The interface box around the picture, shown only while the picture has a tile (an empty
    // "Next" box says nothing); none = left to its owner.
    platform::Ref<platform::GameObject> panel;

    void Awake() override;
    void OnDestroy() override;

    // Hides the cell's place zones and moves the cell and its whole tree to the picture layer.
    void UpdateLayers();
    // The lowest layer (0-31) set in the mask; -1 for an empty mask.
    static int GetSelectedLayer(uint32_t mask);

private:
    platform::Routine cr_RefreshDeckNextFrame();
    platform::Ref<HexOfWorld> subscribedHex_;
};

}  // namespace hexmoor::board

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Image;
}

namespace hexmoor::board {

// Shows the tile-in-hand panel only while the deck has tiles left, and locks the drag zone while a
// bonus is armed.
class UIHexPreviewCurrent : public platform::Component {
public:
    platform::Ref<platform::GameObject> uiHexPreviewCurrent;
    // The drag zone's image; while it is disabled the zone receives no pointer events.
    platform::Ref<platform::Image> dragAndDropZone;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void CheckingForHexesInLeft();
    void StatusUIHexPreview(bool status);
};

}  // namespace hexmoor::board

#include "board/UIHexPreview.h"

#include "board/HexOfWorld.h"
#include "board/SingletonHexCollection.h"
#include "platform/core/Log.h"

namespace hexmoor::board {

void UIHexPreview::Awake() {
    HexOfWorld* cell = hex.get();
    if (!cell) return;
    cell->OnFinishLoading.Subscribe(this, &UIHexPreview::UpdateLayers);
    cell->OnChangeModel.Subscribe(this, &UIHexPreview::UpdateLayers);
    subscribedHex_ = cell;
    if (auto* deck = SingletonHexCollection::Instance()) {
        if (currentType == HexPreviewType::Current) deck->currentHex = this;
        else if (currentType == HexPreviewType::Next) deck->nextHex = this;
    }
    StartRoutine(cr_RefreshDeckNextFrame());
}

void UIHexPreview::OnDestroy() {
    if (HexOfWorld* cell = subscribedHex_.get()) {
        cell->OnFinishLoading.Unsubscribe(this, &UIHexPreview::UpdateLayers);
        cell->OnChangeModel.Unsubscribe(this, &UIHexPreview::UpdateLayers);
    }
}

platform::Routine UIHexPreview::cr_RefreshDeckNextFrame() {
    co_await platform::NextFrame{};
    if (auto* deck = SingletonHexCollection::Instance()) deck->UpdateHexUIAndData();
}

void UIHexPreview::UpdateLayers() {
    HexOfWorld* cell = hex.get();
    if (!cell) return;
    cell->turnOffAllPlaceZones();
    const int layer = GetSelectedLayer(cameraObjectsMask);
    if (layer < 0) {
        // SetLayer keeps layers within 0-31, so an empty mask cannot be applied; say so once per call.
        platform::Log::Warning("UIHexPreview: the camera layer mask of " + gameObject()->name() + " is empty");
        return;
    }
    cell->gameObject()->SetLayerRecursively(layer);
    // In the picture the badge hangs beside the tile, in the box's corner, not over the tile.
    // Made here if the cell has none yet, so a quest taken later shows there too.
    platform::GameObject* badge = cell->MakeQuestBadge();
    badge->transform()->SetLocalPosition({-0.36f, 0.5f, 0.0f});
    badge->transform()->SetLocalScale(platform::Vector3(0.7f));
}

int UIHexPreview::GetSelectedLayer(uint32_t mask) {
    for (int layer = 0; layer < 32; ++layer)
        if (mask & (1u << layer)) return layer;
    return -1;
}

}  // namespace hexmoor::board

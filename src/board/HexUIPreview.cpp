/*
 * Shows one tile picture and reports when it is chosen. The selection event is static, so each
 * subscribed picture hears it and only the one passed along answers, by raising OnSelected with
 * its index. ChangeModel copies the record first, then makes the model if there is none, then
 * paints and turns it.
 */
#include "board/HexUIPreview.h"

#include <algorithm>

#include "board/BuildingCellDetection.h"
#include "board/HexModel.h"
#include "board/HexModelTemplate.h"
#include "platform/tween/DOTween.h"

namespace hexmoor::board {

void HexUIPreview::Awake() {
    BuildingCellDetection::OnHexUIPreviewSelected.Subscribe(this, &HexUIPreview::HexUIPreviewSelected);
}

void HexUIPreview::OnDestroy() {
    BuildingCellDetection::OnHexUIPreviewSelected.Unsubscribe(this, &HexUIPreview::HexUIPreviewSelected);
}

void HexUIPreview::HexUIPreviewSelected(HexUIPreview* picture) {
    if (picture == this) Select();
}

void HexUIPreview::Select() {
    if (OnSelected.HasListeners()) OnSelected.Invoke(index);
}

void HexUIPreview::UpdateData(const DataPtr& source) { data = source ? source->Copy() : nullptr; }

void HexUIPreview::ChangeModel(const DataPtr& source, const platform::Quaternion& rotation) {
    UpdateData(source);
    // A null source clears the record but leaves a model made earlier on show, unchanged.
    if (!data) return;
    // A record without a model template of its own shows the shared one, as a board cell does.
    const auto& prefub = data->prefub && *data->prefub ? data->prefub : HexModelTemplate::Shared();
    // An existing model is kept and repainted, even when the new record names a different
    // template.
    if (!hexModel && modelContainer && prefub && *prefub) {
        if (platform::GameObject* created = prefub->Instantiate(modelContainer->transform()))
            hexModel = created->GetComponent<HexModel>();
    }
    if (HexModel* model = hexModel.get()) {
        model->UpdateSides(*data);
        model->transform()->SetRotation(rotation);
    }
}

void HexUIPreview::MoveToPosition(const platform::Vector3& position, float time) {
    platform::DOMove(transform(), position, time);
}

}  // namespace hexmoor::board

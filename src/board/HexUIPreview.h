#pragma once
#include <cstdint>
#include <memory>

#include "board/CellOfWorldData.h"
#include "board/IInteractble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {

class HexModel;

// A selectable tile picture, one of the candidates the bonus tile lays out in a circle.
class HexUIPreview : public platform::Component, public IInteractble {
public:
    using DataPtr = std::shared_ptr<CellOfWorldData>;

    platform::Ref<platform::GameObject> _go;
    platform::Ref<HexModel> hexModel;
    platform::Ref<platform::GameObject> modelContainer;
    DataPtr data;
    int32_t index = 0;

    // This picture was chosen (its index in the selection).
    static inline platform::Event<int32_t> OnSelected;

    platform::GameObject* go() const override { return _go.get(); }

    void Awake() override;
    void OnDestroy() override;

    void HexUIPreviewSelected(HexUIPreview* picture);
    void Select();
    // Shows `source` (a private copy); the model is created on first use and turned to `rotation`.
    void ChangeModel(const DataPtr& source, const platform::Quaternion& rotation);
    void UpdateData(const DataPtr& source);
    // Moves the picture to a world position over `time` seconds.
    void MoveToPosition(const platform::Vector3& position, float time);
};

}  // namespace hexmoor::board

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

class GameObject;

// Highlights an object by a coloured line around its footprint: the convex outline of every mesh of
// the object and its children, seen from above, laid just over their top. `width` is in the
// outline effect's pixel units (10 is a bold line).
class Outline : public Component {
public:
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float width = 10.0f;

    // Draws the line again (after the colour, the width or the meshes changed).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The line object now shown, none while disabled.
    GameObject* line() const { return line_.get(); }

private:
    Ref<GameObject> line_;
};

}  // namespace hexmoor::platform

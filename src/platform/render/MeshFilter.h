#pragma once
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace hexmoor::platform {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    // A static renderer beside it draws the new mesh from the next frame.
    void SetSharedMesh(MeshPtr mesh);

private:
    MeshPtr mesh_;
};

}  // namespace hexmoor::platform

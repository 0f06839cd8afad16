#pragma once
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace hexmoor::platform {

// Holds the mesh that the object's MeshRenderer draws.
class MeshFilter : public Component {
public:
    MeshPtr sharedMesh;
};

}  // namespace hexmoor::platform

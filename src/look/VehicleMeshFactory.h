#pragma once
#include <string>

#include "platform/render/Mesh.h"

namespace hexmoor::platform {
class GameObject;
class Transform;
}  // namespace hexmoor::platform

namespace hexmoor::look {

// Low-poly vehicles built in code like the tiles: "Boat", "Car", "Train" (a locomotive) and "Wagon",
// facing +z, standing on y = 0, about a fifth of a tile long, vertex-coloured (drawn with the tiles'
// decoration material). Each kind's mesh is made once and shared.
class VehicleMeshFactory {
public:
    // Empty for an unknown kind.
    static platform::MeshPtr Mesh(const std::string& kind);
    // A vehicle object (MeshFilter and MeshRenderer) under `parent`, or none for an unknown kind.
    static platform::GameObject* Create(const std::string& kind, platform::Transform* parent = nullptr);
};

}  // namespace hexmoor::look

/*
 * Swaps the mesh an object shows and tells the MeshRenderer beside it, if there is one.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/MeshRenderer.h"

namespace hexmoor::platform {

void MeshFilter::SetSharedMesh(MeshPtr mesh) {
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    if (auto* r = GetComponent<MeshRenderer>()) r->LookChanged();
}

}  // namespace hexmoor::platform

#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::Remove(this); }

MaterialPtr MeshRenderer::MaterialForSubmesh(size_t submesh) const {
    if (materials_.empty()) return nullptr;
    return materials_[std::min(submesh, materials_.size() - 1)];
}

MeshFilter* MeshRenderer::filter() const {
    if (MeshFilter* f = filter_.get()) return f;
    filter_.Reset(GetComponent<MeshFilter>());
    return filter_.get();
}

void MeshRenderer::OnEnable() { RenderRegistry<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry<MeshRenderer>::Remove(this); }

}  // namespace hexmoor::platform

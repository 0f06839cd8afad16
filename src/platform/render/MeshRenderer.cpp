/*
 * Keeps a renderer listed where it is drawn from: joining puts it in StaticMeshChunks when static
 * and on the RenderRegistry list otherwise. Enabling joins, disabling and destruction leave.
 * Changes of look, layer or placement are passed on to the chunks, which hold what they drew last.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/StaticMeshChunks.h"

namespace hexmoor::platform {

MeshRenderer::~MeshRenderer() { Leave(); }

MaterialPtr MeshRenderer::MaterialForSubmesh(size_t submesh) const {
    if (materials_.empty()) return nullptr;
    // With 2 slots, submesh 5 takes slot 1.
    return materials_[std::min(submesh, materials_.size() - 1)];
}

MeshFilter* MeshRenderer::filter() const {
    if (MeshFilter* f = filter_.get()) return f;
    filter_.Reset(GetComponent<MeshFilter>());
    return filter_.get();
}

void MeshRenderer::MaterialsChanged() {
    ++materialsVersion_;
    if (Component* w = materialsWatcher.get()) w->SetUpdating(Component::kLateUpdate, true);
    LookChanged();
}

void MeshRenderer::SetStatic(bool on) {
    if (on == static_) return;
    // Leave clears joined_, so its value is copied first; the flag changes in between because Join
    // picks the place by it.
    const bool joined = joined_;
    if (joined) Leave();
    static_ = on;
    if (joined) Join();
}

void MeshRenderer::LookChanged() {
    if (static_) StaticMeshChunks::Get().Changed(this);
}

void MeshRenderer::Join() {
    joined_ = true;
    if (static_) StaticMeshChunks::Get().Add(this);
    else RenderRegistry<MeshRenderer>::Add(this);
}

void MeshRenderer::Leave() {
    joined_ = false;
    // Both places are cleared, since a static renderer is drawn dynamically while it moves.
    StaticMeshChunks::Get().Remove(this);
    RenderRegistry<MeshRenderer>::Remove(this);
}

void MeshRenderer::OnEnable() { Join(); }
void MeshRenderer::OnDisable() { Leave(); }

void MeshRenderer::OnTransformChanged() {
    if (chunk_ >= 0 || movingSlot_ >= 0) StaticMeshChunks::Get().Moved(this);
}

void MeshRenderer::OnLayerChanged() {
    if (chunk_ >= 0) StaticMeshChunks::Get().Changed(this);
}

}  // namespace hexmoor::platform

#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hexmoor::platform {

class MeshFilter;
template <class T>
class RenderRegistry;

// Draws the MeshFilter's mesh: submesh i with material slot i (the last slot repeats when there are
// fewer slots than submeshes). Identical mesh + material pairs are drawn instanced.
class MeshRenderer : public Component {
public:
    MeshRenderer() { WatchPlacement(); }
    ~MeshRenderer() override;

    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) {
        materials_ = std::move(materials);
        MaterialsChanged();
    }
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr m) {
        materials_ = {std::move(m)};
        MaterialsChanged();
    }
    // Goes up whenever the slots are set, so watchers compare one number instead of every slot.
    uint64_t materialsVersion() const { return materialsVersion_; }
    // A component that sleeps through LateUpdate until the slots are set again: it is woken then.
    Ref<Component> materialsWatcher;
    size_t materialCount() const { return materials_.size(); }
    // The material drawing a submesh, or none.
    MaterialPtr MaterialForSubmesh(size_t submesh) const;

    // Per-object look on top of the materials (highlights, fades).
    Vector3 emissionBoost{0.0f};
    float alpha = 1.0f;  // < 1 draws the object in the transparent pass
    bool castShadow = true;
    // Not drawn when the object's bounds would cover fewer pixels than this across (small details
    // of far objects); 0 draws at every size.
    float lodMinPixels = 0.0f;
    // A simpler mesh with the same submeshes, drawn instead when the object covers fewer than
    // lodPixels pixels across.
    MeshPtr lodMesh;
    float lodPixels = 0.0f;

    MeshFilter* filter() const;

    // A settled object (a laid tile): drawn from instance buffers kept on the GPU per chunk of the
    // board, rebuilt only when something in the chunk changes (layer, materials, mesh, activation).
    // The look fields above are read at that rebuild: clear the flag while animating them. While
    // it moves it is drawn dynamically (see StaticMeshChunks), as every object is by default.
    bool isStatic() const { return static_; }
    void SetStatic(bool on);
    // Draws the object anew from its look fields (when static; dynamic ones are read every frame).
    void LookChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override;

private:
    friend class StaticMeshChunks;
    template <class>
    friend class RenderRegistry;
    void MaterialsChanged();
    void Join();
    void Leave();

    std::vector<MaterialPtr> materials_;
    uint64_t materialsVersion_ = 0;
    bool static_ = false;
    bool joined_ = false;  // enabled: on the dynamic list or in a chunk
    // Where StaticMeshChunks keeps it while static and enabled.
    int32_t chunk_ = -1;
    uint32_t chunkSlot_ = 0;
    // A flashing tile leaves its chunk for the dynamic list and comes back a second later: both
    // places are kept on the renderer, so neither move looks anything up.
    size_t registrySlot_ = ~size_t{0};  // on RenderRegistry's list while drawn dynamically
    uint32_t lastChunk_ = ~uint32_t{0};  // the chunk it was last in
    int32_t movingSlot_ = -1;  // out of its chunk while it moves
    int stillFrames_ = 0;
    mutable Ref<MeshFilter> filter_;  // looked up once, forgotten when it goes
};

}  // namespace hexmoor::platform

#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hexmoor::platform {

class MeshFilter;

// Draws the MeshFilter's mesh: submesh i with material slot i (the last slot repeats when there are
// fewer slots than submeshes). Identical mesh + material pairs are drawn instanced.
class MeshRenderer : public Component {
public:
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

    void OnEnable() override;
    void OnDisable() override;

private:
    void MaterialsChanged() {
        ++materialsVersion_;
        if (Component* w = materialsWatcher.get()) w->SetUpdating(Component::kLateUpdate, true);
    }
    std::vector<MaterialPtr> materials_;
    uint64_t materialsVersion_ = 0;
    mutable Ref<MeshFilter> filter_;  // looked up once, forgotten when it goes
};

}  // namespace hexmoor::platform

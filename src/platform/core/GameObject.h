#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace hexmoor::platform {

class Component;
class Scene;

// A scene object: name, activation, layer, transform and components.
class GameObject : public Object {
public:
    // A new root object in the active scene (or the given one).
    static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
    // A new child at a local position, in this object's scene and on its layer.
    GameObject* CreateChild(const std::string& name, const Vector3& localPosition);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return *tag_; }
    void SetTag(const std::string& tag);
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        raw->typeSlot_ = ComponentCast::SlotOf<T>();
        Attach(std::move(owned), HooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (IsAlive(c.get()))
                if (T* t = ComponentCast::To<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (IsAlive(c.get()))
                if (T* t = ComponentCast::To<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Called by Transform when the parent changes: activation follows the new parent.
    void OnParentChanged();
    // Called by Transform when its world placement turns dirty: tells the watching components.
    void NotifyTransformChanged();

private:
    friend class Engine;
    friend class Scene;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    // A hook counts as overridden when the class (or a base below Component) declares it.
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Plain = void (Component::*)();
        uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) h |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) h |= Component::kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) h |= Component::kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Start), Plain>) h |= Component::kStart;
        return h;
    }
    void RefreshActiveInHierarchy();
    void Activate();    // became active in hierarchy
    void Deactivate();  // stopped being active in hierarchy
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_)
            for (T* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform_.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    const std::string* tag_;  // interned: a game has a handful of tags and many objects
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    uint16_t placementWatchers_ = 0;  // components that watch transform and layer changes
    Transform transform_;
    Scene* scene_ = nullptr;
    size_t slot_ = 0;  // index in the engine's object list
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

inline Transform* Component::transform() const { return gameObject_->transform(); }
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace hexmoor::platform

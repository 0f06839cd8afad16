/*
 * Turns changes of activation into component hooks. SetActive and OnParentChanged go through
 * RefreshActiveInHierarchy, which calls Activate or Deactivate only when the effective state
 * flips; these run the object's own components first and then descend into its children. Attach
 * runs the same hooks at once for a component added to an active object. Hooks may change
 * activation in the middle of a loop, so flags are set before the calls and tested again after
 * them.
 */
#include "platform/core/GameObject.h"

#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace hexmoor::platform {

namespace {
// Equal tags share one stored string. Pointers to unordered_set elements survive rehashing and
// nothing here erases, so the result stays valid.
const std::string* InternedTag(const std::string& tag) {
    static std::unordered_set<std::string> tags{"Untagged"};
    return &*tags.insert(tag).first;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), tag_(InternedTag("Untagged")), transform_(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    return Engine::Get().CreateGameObject(name, scene);
}

GameObject* GameObject::CreateChild(const std::string& name, const Vector3& localPosition) {
    GameObject* child = Create(name, scene_);
    child->transform()->SetParent(&transform_, false);
    child->transform()->SetLocalPosition(localPosition);
    child->SetLayer(layer_);
    return child;
}

void GameObject::SetTag(const std::string& tag) { tag_ = InternedTag(tag); }

void GameObject::SetLayer(int layer) {
    // Keeps the layer within 0 to 31: 33 becomes 1 and -1 becomes 31.
    layer &= 31;
    if (layer == layer_) return;
    layer_ = layer;
    if (placementWatchers_ == 0) return;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i].get(); c->watchesPlacement_ && IsAlive(c)) c->OnLayerChanged();
}

void GameObject::NotifyTransformChanged() {
    if (placementWatchers_ == 0) return;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i].get(); c->watchesPlacement_ && IsAlive(c)) c->OnTransformChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto* child : transform_.children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_.TellParent();
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    // A child takes its parent's scene, as the engine keeps hierarchies within one scene.
    if (auto* p = transform_.parent()) scene_ = p->gameObject()->scene_;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    if (Engine::Get().constructing() || !IsAlive(this)) return;
    const Transform* p = transform_.parent();
    // The parent's flag already sums up its ancestors, so one level is enough. An object switched
    // on under an inactive parent stays inactive until the parent's Activate reaches it.
    bool should = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    if (should) Activate();
    else Deactivate();
}

void GameObject::Activate() {
    activeInHierarchy_ = true;
    // Components added by a hook join in at once (indexing copes with growth).
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!IsAlive(c) || c->isDestroyRequested()) continue;
        if (!c->awoken_) {
            // Set before the call so that a hook which re-enters activation cannot run Awake
            // twice.
            c->awoken_ = true;
            c->Awake();
        }
        if (!activeInHierarchy_) return;  // a hook deactivated us
        if (c->enabled_ && !c->enableCalled_ && !c->isDestroyRequested()) {
            c->SetEnableCalled(true);
            c->OnEnable();
        }
    }
    auto children = transform_.children();
    for (auto* child : children) {
        GameObject* g = child->gameObject();
        // Tested afresh for each child, as a hook of an earlier one may have activated this child
        // already or deactivated this object.
        if (g->activeSelf_ && !g->activeInHierarchy_ && activeInHierarchy_) g->Activate();
    }
}

void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!IsAlive(c)) continue;
        // Routines end here even for a disabled component, and activating the object again does
        // not resume them.
        Engine::Get().routines().StopAll(c);
        // Only a component that got OnEnable gets OnDisable, which keeps the two paired.
        if (c->enableCalled_) {
            c->SetEnableCalled(false);
            c->OnDisable();
        }
    }
    auto children = transform_.children();
    for (auto* child : children) {
        GameObject* g = child->gameObject();
        if (g->activeInHierarchy_) g->Deactivate();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t hooks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->hooks_ = hooks;
    if (c->watchesPlacement_) ++placementWatchers_;
    components_.push_back(std::move(component));
    Engine::Get().Register(c);
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have switched the object off, or off and on again, in which case Activate has
    // already run OnEnable.
    if (activeInHierarchy_ && c->enabled_ && !c->enableCalled_ && !c->isDestroyRequested()) {
        c->SetEnableCalled(true);
        c->OnEnable();
    }
}

}  // namespace hexmoor::platform

#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hexmoor::platform {

// Delivers an event to the handler components of an object, or of its nearest ancestor that has one.
class ExecuteEvents {
public:
    // Calls `call(handler)` on every active, enabled component of `target` implementing H.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!IsAlive(target) || !target->activeInHierarchy()) return false;
        std::vector<Component*> components;
        for (const auto& c : target->components()) components.push_back(c.get());
        bool handled = false;
        for (Component* c : components) {
            if (!IsAlive(c) || !c->isActiveAndEnabled()) continue;
            if (H* h = ComponentCast::To<H>(c)) {
                call(*h);
                handled = true;
            }
        }
        return handled;
    }
    template <class H>
    static bool CanHandle(const GameObject* target) {
        if (!IsAlive(target) || !target->activeInHierarchy()) return false;
        for (const auto& c : target->components())
            if (IsAlive(c.get()) && c->isActiveAndEnabled() && ComponentCast::To<H>(c.get())) return true;
        return false;
    }
    // The object itself or its nearest ancestor that can handle H; none when there is none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = IsAlive(root) ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    // Executes on GetEventHandler<H>(root) and returns that object.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& call) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, call);
        return handler;
    }
};

}  // namespace hexmoor::platform

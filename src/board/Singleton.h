#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace hexmoor::board {

// A scene component reached through Instance: the first active one, or a new object made for it.
template <class T>
class Singleton : public platform::Component {
public:
    static T* Instance() {
        if (T* cached = cache_.get()) return cached;
        T* found = platform::Engine::Get().FindObjectOfType<T>();
        if (!found) {
            auto* go = platform::GameObject::Create("(singleton) " + platform::TypeNameString<T>());
            found = go->template AddComponent<T>();
        }
        cache_ = found;
        return found;
    }
    static bool HasInstance() { return static_cast<bool>(cache_); }

protected:
    // For a singleton that survives scene loads, from its Awake: the first copy survives loads; a
    // later one destroys its object, answers false and must do nothing more (see gaveWay()).
    bool KeepFirstInstance() {
        for (T* other : platform::Engine::Get().FindObjectsOfType<T>(true)) {
            if (other == this || other->gaveWay_) continue;
            gaveWay_ = true;
            platform::Destroy(gameObject());
            return false;
        }
        platform::DontDestroyOnLoad(gameObject());
        return true;
    }
    bool gaveWay() const { return gaveWay_; }

private:
    bool gaveWay_ = false;
    static inline platform::Ref<T> cache_;
};

}  // namespace hexmoor::board

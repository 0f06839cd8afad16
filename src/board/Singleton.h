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

private:
    static inline platform::Ref<T> cache_;
};

}  // namespace hexmoor::board

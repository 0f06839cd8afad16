#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace hexmoor::board {

// A scene component of which one lives for the whole run: the first survives scene loads, any later
// one removes itself. Subclasses that override Awake call PersistentSingleton<T>::Awake() first.
template <class T>
class PersistentSingleton : public platform::Component {
public:
    static T* Instance() {
        if (T* cached = cache_.get()) return cached;
        auto found = platform::Engine::Get().FindObjectsOfType<T>();
        if (found.empty()) {
            platform::Log::Error("Синглтон не создан для " + platform::TypeNameString<T>());
            return nullptr;
        }
        if (found.size() > 1) {
            platform::Log::Error("Нельзя создавать более одного синглтона! " + platform::TypeNameString<T>());
            return nullptr;
        }
        cache_ = found.front();
        return found.front();
    }

    void Awake() override {
        if (Instance() != static_cast<T*>(this)) {
            platform::Destroy(this);
            return;
        }
        platform::DontDestroyOnLoad(gameObject());
    }

private:
    static inline platform::Ref<T> cache_;
};

}  // namespace hexmoor::board

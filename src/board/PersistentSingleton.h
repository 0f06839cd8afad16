#pragma once
#include "board/SingletonLookup.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {

// A scene component of which one lives for the whole run: the first survives scene loads, any later
// one removes itself. Subclasses that override Awake call PersistentSingleton<T>::Awake() first.
template <class T>
class PersistentSingleton : public platform::Component {
public:
    static T* Instance() {
        if (T* cached = cache_.get()) return cached;
        T* instance = SingleOrLogged(platform::Engine::Get().FindObjectsOfType<T>());
        if (instance) cache_ = instance;
        return instance;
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

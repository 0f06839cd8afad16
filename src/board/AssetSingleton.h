#pragma once
#include "board/SingletonLookup.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {

// A configuration asset of which exactly one is loaded. Instance looks among every loaded object of
// type T (assets outside scenes included); a failed lookup is logged, yields none and caches nothing.
template <class T>
class AssetSingleton : public platform::Asset {
public:
    static T* Instance() {
        if (T* cached = cache_.get()) return cached;
        T* instance = SingleOrLogged(platform::Engine::Get().FindObjectsOfTypeAll<T>());
        if (!instance) return nullptr;
        instance->keepLoaded = true;  // nothing else may reference it, yet it must stay loaded
        cache_ = instance;
        return instance;
    }

private:
    static inline platform::Ref<T> cache_;
};

}  // namespace hexmoor::board

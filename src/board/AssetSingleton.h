#pragma once
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"

namespace hexmoor::board {

// A configuration asset of which exactly one is loaded. Instance looks among every loaded object of
// type T (assets outside scenes included); a failed lookup is logged, yields none and caches nothing.
template <class T>
class AssetSingleton : public platform::Asset {
public:
    static T* Instance() {
        if (T* cached = cache_.get()) return cached;
        auto found = platform::Engine::Get().FindObjectsOfTypeAll<T>();
        if (found.empty()) {
            platform::Log::Error("Синглтон не создан для " + platform::TypeNameString<T>());
            return nullptr;
        }
        if (found.size() > 1) {
            platform::Log::Error("Нельзя создавать более одного синглтона! " + platform::TypeNameString<T>());
            return nullptr;
        }
        T* instance = found.front();
        instance->keepLoaded = true;  // nothing else may reference it, yet it must stay loaded
        cache_ = instance;
        return instance;
    }

private:
    static inline platform::Ref<T> cache_;
};

}  // namespace hexmoor::board

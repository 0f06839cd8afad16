#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace hexmoor::board {

// Fills a reference with the single loaded object of type T, assets included; on none or several the
// reference stays as it was and the error is logged.
template <class T>
struct FindSingletonInProject {
    static void Find(T*& reference) {
        auto found = platform::Engine::Get().FindObjectsOfTypeAll<T>();
        if (found.empty()) {
            platform::Log::Error("Синглтон типа " + platform::TypeNameString<T>() + " не найден в проекте!!!");
            return;
        }
        if (found.size() > 1) {
            platform::Log::Error("Синглтон типа " + platform::TypeNameString<T>() +
                                 " найден в проекте в количестве более одного, удалите лишний!!!");
            return;
        }
        reference = found.front();
    }
};

}  // namespace hexmoor::board

#pragma once
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace hexmoor::board {

// The one object a singleton lookup found, or none with the error logged when there were none or
// several.
template <class T>
T* SingleOrLogged(const std::vector<T*>& found) {
    if (found.empty()) {
        platform::Log::Error("Синглтон не создан для " + platform::TypeNameString<T>());
        return nullptr;
    }
    if (found.size() > 1) {
        platform::Log::Error("Нельзя создавать более одного синглтона! " + platform::TypeNameString<T>());
        return nullptr;
    }
    return found.front();
}

}  // namespace hexmoor::board

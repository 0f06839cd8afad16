#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace hexmoor::platform {

// A weak reference to an engine object: reads as none once the object has been destroyed
// (from the end of the frame in which Destroy was called).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.get()); }

    void Reset(T* object = nullptr) {
        ptr_ = object;
        if (object) token_ = static_cast<const Object*>(object)->lifeToken();
        else token_.reset();
    }

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace hexmoor::platform

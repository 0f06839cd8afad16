#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace hexmoor::platform {

// Base of everything the engine can destroy and reference weakly: scene objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return instanceId_; }
    // The token that weak references watch; reset when the object is really gone.
    const std::shared_ptr<int>& lifeToken() const { return life_; }
    // True from Destroy() until the end of the frame, when the object goes away.
    bool isDestroyRequested() const { return destroyRequested_; }

protected:
    friend class Engine;
    friend class GameObject;
    void MarkDead() { life_.reset(); }
    bool destroyRequested_ = false;

private:
    uint64_t instanceId_;
    std::shared_ptr<int> life_;
};

// The engine's null test: a pointer to nothing, or to an object destroyed but not yet freed. Objects
// are freed at the end of the frame: keep a Ref<T> to test an object across frames.
inline bool IsAlive(const Object* object) { return object != nullptr && object->lifeToken() != nullptr; }

}  // namespace hexmoor::platform

#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace hexmoor::platform {

class GameObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the hooks: Awake once when the object is
// first active, OnEnable/OnDisable as it is enabled and disabled, Start before the first Update,
// Update/LateUpdate every frame, FixedUpdate every physics step, OnDestroy when it goes away.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine at once, up to its first wait. Refused (logged) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Which per-frame hooks the concrete class overrides (the engine calls only those).
    enum Hooks : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kStart = 8 };

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace hexmoor::platform

// Component's templates need the whole GameObject.
#include "platform/core/GameObject.h"

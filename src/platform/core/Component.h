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
    // Heard only by components that called WatchPlacement: the object's world transform (own or an
    // ancestor's) or its layer changed. Called once per change of a clean transform, so a burst of
    // moves before anyone reads the transform costs one call.
    virtual void OnTransformChanged() {}
    virtual void OnLayerChanged() {}

    // Takes the component off the per-frame lists for the hooks given (on = false) while it has no
    // work, and back on; its place in the order of calls stays that of its attachment. Off or on
    // during a pass of that hook takes effect as a disable or enable would.
    void SetUpdating(uint8_t hooks, bool on);

    // Which per-frame hooks the concrete class overrides (the engine calls only those).
    enum Hooks : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kStart = 8 };

protected:
    // For constructors: OnTransformChanged and OnLayerChanged are to be called.
    void WatchPlacement() { watchesPlacement_ = true; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentCast;
    GameObject* gameObject_ = nullptr;
    uint32_t typeSlot_ = 0;  // ComponentCast's number for the concrete class; 0 when unnumbered
    uint8_t hooks_ = 0;
    uint8_t sleeping_ = 0;      // hooks switched off by SetUpdating
    uint8_t listed_ = 0;        // the per-frame lists it is on now
    uint64_t attachOrder_ = 0;  // keeps the lists in attachment order
    bool watchesPlacement_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    void SetEnableCalled(bool called);
};

}  // namespace hexmoor::platform

// Component's templates need the whole GameObject.
#include "platform/core/GameObject.h"

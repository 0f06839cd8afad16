/*
 * Builds PropertyTween objects and registers them with the TweenManager. A factory typically
 * allocates a core with Make, ties it to a target's life token, fills in getter, setter and end,
 * and lets Start register it and wrap it in a Tween handle. Most rotations take another path: a
 * float runs from 0 to 1, and the setter applies that progress to a start rotation kept in shared
 * storage. Start values are read in PropertyTween::Startup, not when the factory is called.
 */
#include "platform/tween/DOTween.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TweenManager.h"

namespace hexmoor::platform {

namespace {

// A negative duration becomes zero, which PropertyTween::Render treats as full progress, so the
// end value is set at the first render.
template <class T>
std::shared_ptr<PropertyTween<T>> Make(float duration) {
    auto t = std::make_shared<PropertyTween<T>>();
    t->duration = std::max(0.0f, duration);
    return t;
}

// The key is the Transform itself, but the life token comes from its GameObject. With null, the
// tween stays without a target.
void TargetTransform(TweenCore& t, Transform* transform) {
    if (!transform) return;
    t.hasTarget = true;
    t.targetKey = transform;
    t.targetLife = transform->gameObject()->lifeToken();
}

// Unlike TargetTransform, both key and life token come from the owner itself. A null owner is
// allowed and leaves the tween untargeted.
void TargetOwner(TweenCore& t, const Object* owner) {
    if (!owner) return;
    t.hasTarget = true;
    t.targetKey = owner;
    t.targetLife = owner->lifeToken();
}

// The manager already holds the tween when the caller gets the handle, so chained settings change
// a registered tween.
Tween Start(const std::shared_ptr<TweenCore>& t) {
    TweenManager::Get().Add(t);
    return Tween(t);
}

// glm::slerp takes the shorter arc; normalizing again keeps rounding from leaving a quaternion
// that is not of unit length.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

// A rotation tween driven by a 0-to-1 progress; `rotate` maps (start, progress) to the rotation.
Tween ProgressRotation(Transform* transform, bool local, float duration,
                       std::function<Quaternion(const Quaternion& start, float progress)> rotate) {
    auto t = Make<float>(duration);
    TargetTransform(*t, transform);
    // Shared, because onStartup writes it and the setter reads it later; captured by value, the
    // setter would keep the identity rotation.
    auto startRotation = std::make_shared<Quaternion>(kIdentityRotation);
    // A fixed start of 0 means no getter is needed. Easing applies to this progress, so a Back or
    // Elastic curve takes p outside 0 to 1 and the rotation overshoots as well.
    t->hasFrom = true;
    t->from = 0.0f;
    t->end = 1.0f;
    t->onStartup = [transform, local, startRotation](PropertyTween<float>&) {
        *startRotation = local ? transform->localRotation() : transform->rotation();
    };
    t->setter = [transform, local, startRotation, rotate](const float& p) {
        const Quaternion q = rotate(*startRotation, p);
        if (local) transform->SetLocalRotation(q);
        else transform->SetRotation(q);
    };
    return Start(t);
}

Tween RotateTo(Transform* transform, bool local, const Vector3& endEuler, float duration, RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast: {
            // Only the final orientation counts here: from 0 to 270 degrees about one axis, the
            // transform turns 90 degrees the other way.
            const Quaternion end = QuaternionFromEuler(endEuler);
            return ProgressRotation(transform, local, duration,
                                    [end](const Quaternion& s, float p) { return Slerp(s, end, p); });
        }
        case RotateMode::FastBeyond360: {
            // Mixes the raw angles instead of quaternions, which keeps full turns: from 0 to 720,
            // linear progress 0.5 hands 360 to the setter.
            auto t = Make<Vector3>(duration);
            TargetTransform(*t, transform);
            t->getter = [transform, local] { return local ? transform->localEulerAngles() : transform->eulerAngles(); };
            t->setter = [transform, local](const Vector3& e) {
                if (local) transform->SetLocalEulerAngles(e);
                else transform->SetEulerAngles(e);
            };
            t->end = endEuler;
            return Start(t);
        }
        case RotateMode::LocalAxisAdd:
            // Multiplying on the right adds the turn about the object's own axes. The angles are
            // scaled before conversion, so 720 degrees really makes two turns, and 90 degrees at p
            // = 0.5 adds 45.
            return ProgressRotation(transform, local, duration, [endEuler](const Quaternion& s, float p) {
                return glm::normalize(s * QuaternionFromEuler(endEuler * p));
            });
        case RotateMode::WorldAxisAdd:
            // The same scaled turn multiplied on the left, which applies it after the start
            // rotation and so about the fixed outer axes.
            return ProgressRotation(transform, local, duration, [endEuler](const Quaternion& s, float p) {
                return glm::normalize(QuaternionFromEuler(endEuler * p) * s);
            });
    }
    // Reached only with a mode outside the enum; the handle is empty and nothing was registered.
    return Tween();
}

// Shared body of the owner-based factories. An empty getter makes the tween start from T{}, as
// Startup does for a missing one.
template <class T, class Setter>
Tween ValueTween(const Object* owner, std::function<T()> getter, Setter setter, const T& end, float duration) {
    auto t = Make<T>(duration);
    TargetOwner(*t, owner);
    t->getter = std::move(getter);
    // The wrapper is itself callable, so Render's own check for a missing setter cannot notice an
    // empty inner function; it has to be tested here.
    t->setter = [setter = std::move(setter)](const T& v) {
        if (setter) setter(v);
    };
    t->end = end;
    return Start(t);
}

}  // namespace

Tween DOMove(Transform* transform, const Vector3& end, float duration) {
    // Null gives an empty handle and registers nothing. The lambdas below use the pointer
    // unchecked, so this test must come first.
    if (!transform) return Tween();
    auto t = Make<Vector3>(duration);
    TargetTransform(*t, transform);
    t->getter = [transform] { return transform->position(); };
    t->setter = [transform](const Vector3& p) { transform->SetPosition(p); };
    t->end = end;
    return Start(t);
}

Tween DOLocalMove(Transform* transform, const Vector3& end, float duration) {
    if (!transform) return Tween();
    auto t = Make<Vector3>(duration);
    TargetTransform(*t, transform);
    t->getter = [transform] { return transform->localPosition(); };
    t->setter = [transform](const Vector3& p) { transform->SetLocalPosition(p); };
    t->end = end;
    return Start(t);
}

Tween DORotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode) {
    // Tested here because RotateTo and its lambdas use the transform without a check of their own.
    if (!transform) return Tween();
    return RotateTo(transform, false, endEuler, duration, mode);
}

Tween DOLocalRotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode) {
    if (!transform) return Tween();
    return RotateTo(transform, true, endEuler, duration, mode);
}

Tween DORotateQuaternion(Transform* transform, const Quaternion& end, float duration) {
    if (!transform) return Tween();
    // Normalized once up front, so that each Slerp call works on a unit quaternion.
    const Quaternion e = glm::normalize(end);
    return ProgressRotation(transform, false, duration, [e](const Quaternion& s, float p) { return Slerp(s, e, p); });
}

Tween DOLocalRotateQuaternion(Transform* transform, const Quaternion& end, float duration) {
    if (!transform) return Tween();
    const Quaternion e = glm::normalize(end);
    return ProgressRotation(transform, true, duration, [e](const Quaternion& s, float p) { return Slerp(s, e, p); });
}

Tween DOLookAt(Transform* transform, const Vector3& towards, float duration, const Vector3& up) {
    if (!transform) return Tween();
    // Filled in at startup and read at each render; the identity is only a placeholder until then.
    auto endRotation = std::make_shared<Quaternion>(kIdentityRotation);
    Tween tween = ProgressRotation(transform, false, duration, [endRotation](const Quaternion& s, float p) {
        return Slerp(s, *endRotation, p);
    });
    // The end is known once the start position is.
    auto* core = static_cast<PropertyTween<float>*>(tween.core().get());
    // The earlier hook records the start rotation. It is kept and called first, since replacing it
    // would make the turn begin at the identity.
    auto takeStart = core->onStartup;
    core->onStartup = [takeStart, transform, towards, up, endRotation](PropertyTween<float>& self) {
        takeStart(self);
        // A target closer than 1e-6 gives no usable direction, so the current rotation becomes the
        // end and the transform does not turn.
        const Vector3 dir = towards - transform->position();
        *endRotation = glm::length(dir) > 1e-6f ? LookRotation(dir, up) : transform->rotation();
    };
    return tween;
}

Tween DOScale(Transform* transform, const Vector3& end, float duration) {
    if (!transform) return Tween();
    auto t = Make<Vector3>(duration);
    TargetTransform(*t, transform);
    t->getter = [transform] { return transform->localScale(); };
    t->setter = [transform](const Vector3& s) { transform->SetLocalScale(s); };
    t->end = end;
    return Start(t);
}

// Vector3(end) puts the same factor on all three axes.
Tween DOScale(Transform* transform, float end, float duration) { return DOScale(transform, Vector3(end), duration); }

Tween DOFade(const Object* owner, std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
             float duration) {
    return ValueTween<float>(owner, std::move(getter), std::move(setter), endAlpha, duration);
}

Tween DOTo(const Object* owner, std::function<float()> getter, std::function<void(float)> setter, float end,
           float duration) {
    return ValueTween<float>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween DOTo(const Object* owner, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
           const Vector3& end, float duration) {
    return ValueTween<Vector3>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween DOTo(const Object* owner, std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
           const Vector4& end, float duration) {
    return ValueTween<Vector4>(owner, std::move(getter), std::move(setter), end, duration);
}

Tween DOColor(const Object* owner, std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
              const Vector4& end, float duration) {
    return ValueTween<Vector4>(owner, std::move(getter), std::move(setter), end, duration);
}

// With a fixed `from`, Startup reads no getter. No target is set here, so nothing in this function
// ties the tween to the life of objects that onValue captures.
Tween DOTweenFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    auto t = Make<float>(duration);
    t->hasFrom = true;
    t->from = from;
    t->end = to;
    t->setter = [onValue = std::move(onValue)](const float& v) {
        if (onValue) onValue(v);
    };
    return Start(t);
}

// A zero-length tween with no setter: the waiting is all in its delay, and the callback runs as
// its completion. A negative delay counts as zero.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto t = Make<float>(0.0f);
    t->delay = std::max(0.0f, delay);
    t->unscaledTime = ignoreTimeScale;
    t->onComplete = std::move(callback);
    return Start(t);
}

int DOKill(const void* target, bool complete) { return TweenManager::Kill(target, complete); }

}  // namespace hexmoor::platform

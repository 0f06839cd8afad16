#pragma once
#include <functional>

#include "platform/math/Rotation.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace hexmoor::platform {

class Object;
class Transform;

// Tween factories. Every tween starts at the value its target has when it starts (after its delay),
// runs on the engine's frame loop and stops silently once its target is destroyed. Transform
// tweens use the Transform as their kill target (TweenManager::Kill(transform)).

// World / local position.
Tween DOMove(Transform* transform, const Vector3& end, float duration);
Tween DOLocalMove(Transform* transform, const Vector3& end, float duration);
// World / local rotation to Euler angles (degrees), reached as the mode says.
Tween DORotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, const Vector3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* transform, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, const Quaternion& end, float duration);
// Turns the transform until its forward axis points at `towards` (a world point, taken at the start).
Tween DOLookAt(Transform* transform, const Vector3& towards, float duration, const Vector3& up = {0, 1, 0});
// Local scale.
Tween DOScale(Transform* transform, const Vector3& end, float duration);
Tween DOScale(Transform* transform, float end, float duration);

// A float reached through a getter and a setter: a canvas group's alpha, an image colour's alpha, a
// volume. `owner` (may be none) is what the value belongs to: the tween stops silently once it is
// destroyed, and it is the kill target.
Tween DOFade(const Object* owner, std::function<float()> getter, std::function<void(float)> setter, float endAlpha,
             float duration);
// The same for any float, vector or colour (RGBA) value.
Tween DOTo(const Object* owner, std::function<float()> getter, std::function<void(float)> setter, float end,
           float duration);
Tween DOTo(const Object* owner, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
           const Vector3& end, float duration);
Tween DOTo(const Object* owner, std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
           const Vector4& end, float duration);
// A colour (RGBA) reached through a getter and a setter.
Tween DOColor(const Object* owner, std::function<Vector4()> getter, std::function<void(const Vector4&)> setter,
              const Vector4& end, float duration);
// A number from `from` to `to`, handed to `onValue` at every update (e.g. a camera's field of view).
Tween DOTweenFloat(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `callback` after `delay` seconds (scaled time unless ignoreTimeScale).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);
// Kills the tweens of that target (see TweenManager::Kill); returns how many.
int DOKill(const void* target, bool complete = false);

}  // namespace hexmoor::platform

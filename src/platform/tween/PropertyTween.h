#pragma once
#include <functional>

#include "platform/tween/Easing.h"
#include "platform/tween/TweenCore.h"

namespace hexmoor::platform {

// Tweens one value reached through a getter and a setter, from the value it has when the tween
// starts (or a fixed `from`) to `end`.
template <class T>
class PropertyTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Mix = std::function<T(const T& a, const T& b, float t)>;

    Getter getter;
    Setter setter;
    Mix mix = [](const T& a, const T& b, float t) { return a + (b - a) * t; };
    T end{};
    T start{};
    bool hasFrom = false;
    T from{};
    // Runs once the start value is taken (rotation tweens derive their end from it).
    std::function<void(PropertyTween&)> onStartup;

protected:
    void Startup() override {
        start = hasFrom ? from : (getter ? getter() : T{});
        if (relative) end = start + end;
        if (onStartup) onStartup(*this);
    }
    void Render(double, double to) override {
        if (!setter) return;
        const float t = duration > 0.0f ? float(to / double(duration)) : 1.0f;
        setter(mix(start, end, Easing::Evaluate(ease, t)));
    }
};

}  // namespace hexmoor::platform

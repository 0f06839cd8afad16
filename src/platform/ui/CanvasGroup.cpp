#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace hexmoor::platform {

namespace {
// Calls f for each enabled group from the object upwards until one ignores its parents; f returns
// false to stop early. Buttons ask every frame: the walk makes no list of its own.
template <class F>
void ForEachGroup(const GameObject* object, F f) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject()->components()) {
            if (!IsAlive(component.get())) continue;
            const auto* g = ComponentCast::To<const CanvasGroup>(component.get());
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace hexmoor::platform

/*
 * Answers whether an object may be used from a stored list of groups, which is collected again
 * when the object or the sum of two global counters changes. Disabled groups are stored too, since
 * their flags are read at each question and may change without a new search.
 */
#include "platform/ui/CanvasGroupChain.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace hexmoor::platform {

void CanvasGroupChain::Collect(const GameObject* object) {
    links_.clear();
    of_ = object;
    seen_ = Transform::hierarchyVersion() + CanvasGroup::madeCount();
    size_t depth = 0;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent(), ++depth)
        for (const auto& component : t->gameObject()->components())
            if (IsAlive(component.get()))
                if (auto* g = ComponentCast::To<CanvasGroup>(component.get())) links_.push_back({g, depth});
}

bool CanvasGroupChain::AllowsInteraction(const GameObject* object) {
    if (object != of_ || seen_ != Transform::hierarchyVersion() + CanvasGroup::madeCount()) Collect(object);
    // As the walk: enabled groups from the object up, until the object of one that ignores its parents.
    bool stop = false;
    size_t depth = 0;
    for (const Link& link : links_) {
        if (link.depth != depth) {
            // Stopping waits for a change of depth, so other groups on the same object still have
            // their say.
            if (stop) break;
            depth = link.depth;
        }
        const CanvasGroup* g = link.group.get();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        stop = stop || g->ignoreParentGroups;
    }
    return true;
}

}  // namespace hexmoor::platform

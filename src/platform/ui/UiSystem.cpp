/*
 * Keeps the registered canvases and walks their object trees, both to fill the renderer's draw
 * list and to find what lies under the pointer. SortedCanvases picks and orders the canvases, and
 * Collect flattens each into graphics with their combined alpha and raycast flag. BuildDrawList
 * reads that order forwards and Hits backwards, so what is drawn last is hit first. Both run
 * inside a layout pass and refill the shared sorting_ and walk_, but keep separate result lists so
 * that neither overwrites the other's.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

namespace {
// Keeps layout caching confined to one pass, whatever happens inside it.
struct LayoutPass {
    LayoutPass() { RectTransform::BeginLayoutPass(); }
    // Ending the pass in the destructor also covers the early return in Hits.
    ~LayoutPass() { RectTransform::EndLayoutPass(); }
};
}  // namespace

UiSystem& UiSystem::Get() {
    // Never destroyed: canvases may unregister during static teardown.
    static UiSystem* instance = new UiSystem();
    return *instance;
}

UiSystem::UiSystem() {
    InputSystem& input = InputSystem::Get();
    // The handlers capture this and are not unsubscribed, which relies on the instance living
    // until the program ends.
    input.onPointerInput.Subscribe([this](const PointerInput& p) { eventSystem_.Process(p); });
    input.onAfterUpdate.Subscribe([this] { eventSystem_.UpdateHover(); });
    input.onReset.Subscribe([this] { eventSystem_.Reset(); });
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    for (const Entry& e : canvases_)
        if (e.canvas.get() == canvas) return;
    // Registering twice keeps the first number. A canvas that unregisters and returns gets a
    // higher one, so it moves in front of others with the same sortingOrder.
    canvases_.push_back({canvas, nextOrder_++});
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Entry& e) { return !e.canvas || e.canvas.get() == canvas; });
}

std::vector<Canvas*> UiSystem::canvases() {
    std::vector<Canvas*> out;
    SortedCanvases(out);
    return out;
}

void UiSystem::SortedCanvases(std::vector<Canvas*>& out) {
    std::erase_if(canvases_, [](const Entry& e) { return !e.canvas; });
    auto& list = sorting_;
    list.clear();
    for (const Entry& e : canvases_) {
        Canvas* c = e.canvas.get();
        // A canvas that sorts with another one is reached by that one's walk, so listing it here
        // would draw it twice.
        if (!c->isActiveAndEnabled() || c->sortingCanvas() != c) continue;
        if (c->rootCanvas()->renderMode() == Canvas::RenderMode::WorldSpace) continue;
        // The entry pointers hold only while canvases_ is unchanged, so nothing may add or erase
        // entries before the sort is done.
        list.push_back({&e, c});
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first->order < b.first->order;
    });
    out.clear();
    for (auto& [e, c] : list) out.push_back(c);
}

UiSystem::Role UiSystem::RoleOf(const Component& component) {
    // typeid on a reference gives the object's actual class. The key is an address, so a class
    // with two type_info objects would merely get two equal entries.
    const std::type_info* type = &typeid(component);
    if (auto it = roles_.find(type); it != roles_.end()) return it->second;
    // A rectangle is laid out, never drawn; the first of the others that the type is decides.
    const Component* c = &component;
    const Role role = dynamic_cast<const RectTransform*>(c) ? Role::None
                      : dynamic_cast<const Graphic*>(c)     ? Role::Graphic
                      : dynamic_cast<const CanvasGroup*>(c) ? Role::Group
                      : dynamic_cast<const Canvas*>(c)      ? Role::Canvas
                                                            : Role::None;
    roles_.emplace(type, role);
    return role;
}

void UiSystem::Collect(Canvas* canvas, std::vector<Drawn>& out) {
    // Groups above the canvas count too; below it they combine on the way down.
    const GameObject* above = canvas->transform()->parent() ? canvas->transform()->parent()->gameObject() : nullptr;
    std::vector<Walked>& stack = walk_;
    stack.assign(1, {canvas->transform(), above ? CanvasGroup::EffectiveAlpha(above) : 1.0f,
                     above ? CanvasGroup::AllowsRaycasts(above) : true});
    while (!stack.empty()) {
        Walked n = stack.back();
        stack.pop_back();
        GameObject* go = n.t->gameObject();
        // Leaving here drops the whole subtree, as the children are not pushed.
        if (!go->activeInHierarchy()) continue;
        // One pass over the components: nested canvas, groups, then the graphics with their effect.
        const size_t first = out.size();
        bool apart = false;
        for (const auto& c : go->components()) {
            Component* comp = c.get();
            if (!IsAlive(comp) || !comp->enabled()) continue;
            switch (RoleOf(*comp)) {
                // Alpha and raycasts are filled in after the loop, because a group later in the
                // component list applies to this graphic too.
                case Role::Graphic: out.push_back({static_cast<Graphic*>(comp), 0.0f, false}); break;
                case Role::Group: {
                    const auto* group = static_cast<const CanvasGroup*>(comp);
                    const float a = std::clamp(group->alpha, 0.0f, 1.0f);
                    // Groups multiply on the way down: 0.5 inside 0.5 gives 0.25. One that ignores
                    // its parents starts again from its own values.
                    n.alpha = group->ignoreParentGroups ? a : n.alpha * a;
                    n.raycasts = group->ignoreParentGroups ? group->blocksRaycasts : n.raycasts && group->blocksRaycasts;
                    break;
                }
                // The canvas being collected is exempt, or it would discard its own contents.
                case Role::Canvas: apart = n.t != canvas->transform() && static_cast<Canvas*>(comp)->overrideSorting; break;
                case Role::None: break;
            }
        }
        if (apart) {
            // Takes back the graphics this object has just added and skips its children; they
            // belong to the nested canvas's own walk.
            out.resize(first);
            continue;
        }
        for (size_t i = first; i < out.size(); ++i) {
            out[i].alpha = n.alpha;
            out[i].raycasts = n.raycasts;
        }
        const auto& children = n.t->children();
        // The stack pops the last entry first, so pushing in reverse visits siblings in order,
        // each with its subtree before the next. That is the draw order: parents behind children,
        // earlier siblings behind later ones.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, n.alpha, n.raycasts});
    }
}

const UiDrawList& UiSystem::BuildDrawList() {
    LayoutPass pass;
    drawList_.Clear();
    std::vector<Drawn>& graphics = forDrawing_.drawn;
    SortedCanvases(forDrawing_.canvases);
    for (Canvas* c : forDrawing_.canvases) {
        graphics.clear();
        Collect(c, graphics);
        for (const Drawn& d : graphics)
            if (d.alpha > 0.0f) d.graphic->Populate(drawList_, d.alpha);
    }
    return drawList_;
}

void UiSystem::Hits(glm::vec2 screenPosition, bool firstOnly, std::vector<RaycastResult>& hits) {
    LayoutPass pass;
    hits.clear();
    std::vector<Drawn>& graphics = forRays_.drawn;
    std::vector<Canvas*>& list = forRays_.canvases;
    SortedCanvases(list);
    for (auto c = list.rbegin(); c != list.rend(); ++c) {
        graphics.clear();
        Collect(*c, graphics);
        for (auto d = graphics.rbegin(); d != graphics.rend(); ++d) {
            Graphic* graphic = d->graphic;
            // The collected alpha is not tested, so an element faded out by a group can still be
            // hit unless its raycasts are off as well.
            if (!graphic->raycastTarget || !d->raycasts || !graphic->IsRaycastHit(screenPosition)) continue;
            RaycastResult r;
            r.gameObject = graphic->gameObject();
            r.graphic = graphic;
            r.screenPosition = screenPosition;
            r.sortingOrder = (*c)->sortingOrder;
            // Counts hits from the front across all canvases, so the topmost has depth 0.
            r.depth = static_cast<int>(hits.size());
            hits.push_back(r);
            if (firstOnly) return;
        }
    }
}

std::vector<RaycastResult> UiSystem::RaycastAll(glm::vec2 screenPosition) {
    std::vector<RaycastResult> hits;
    Hits(screenPosition, false, hits);
    return hits;
}

RaycastResult UiSystem::Raycast(glm::vec2 screenPosition) {
    Hits(screenPosition, true, forRays_.hits);
    // Returned by value, because the next call clears the kept list.
    return forRays_.hits.empty() ? RaycastResult{} : forRays_.hits.front();
}

}  // namespace hexmoor::platform

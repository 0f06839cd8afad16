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
    input.onPointerInput.Subscribe([this](const PointerInput& p) { eventSystem_.Process(p); });
    input.onAfterUpdate.Subscribe([this] { eventSystem_.UpdateHover(); });
    input.onReset.Subscribe([this] { eventSystem_.Reset(); });
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    for (const Entry& e : canvases_)
        if (e.canvas.get() == canvas) return;
    canvases_.push_back({canvas, nextOrder_++});
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Entry& e) { return !e.canvas || e.canvas.get() == canvas; });
}

std::vector<Canvas*> UiSystem::canvases() {
    std::erase_if(canvases_, [](const Entry& e) { return !e.canvas; });
    std::vector<std::pair<const Entry*, Canvas*>> list;
    for (const Entry& e : canvases_) {
        Canvas* c = e.canvas.get();
        if (!c->isActiveAndEnabled() || c->sortingCanvas() != c) continue;
        if (c->rootCanvas()->renderMode() == Canvas::RenderMode::WorldSpace) continue;
        list.push_back({&e, c});
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first->order < b.first->order;
    });
    std::vector<Canvas*> out;
    for (auto& [e, c] : list) out.push_back(c);
    return out;
}

void UiSystem::Collect(Canvas* canvas, std::vector<Graphic*>& out) {
    std::vector<Transform*> stack{canvas->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (t != canvas->transform())
            if (Canvas* nested = go->GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting) continue;
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) out.push_back(g);
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

const UiDrawList& UiSystem::BuildDrawList() {
    LayoutPass pass;
    drawList_.Clear();
    for (Canvas* c : canvases()) {
        std::vector<Graphic*> graphics;
        Collect(c, graphics);
        for (Graphic* g : graphics) g->Populate(drawList_);
    }
    return drawList_;
}

std::vector<RaycastResult> UiSystem::RaycastAll(glm::vec2 screenPosition) {
    LayoutPass pass;
    std::vector<RaycastResult> hits;
    auto list = canvases();
    for (auto c = list.rbegin(); c != list.rend(); ++c) {
        std::vector<Graphic*> graphics;
        Collect(*c, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !CanvasGroup::AllowsRaycasts(graphic->gameObject())) continue;
            if (!graphic->IsRaycastHit(screenPosition)) continue;
            RaycastResult r;
            r.gameObject = graphic->gameObject();
            r.graphic = graphic;
            r.screenPosition = screenPosition;
            r.sortingOrder = (*c)->sortingOrder;
            r.depth = static_cast<int>(hits.size());
            hits.push_back(r);
        }
    }
    return hits;
}

RaycastResult UiSystem::Raycast(glm::vec2 screenPosition) {
    auto hits = RaycastAll(screenPosition);
    return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace hexmoor::platform

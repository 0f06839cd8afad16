#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UiDrawList.h"

namespace hexmoor::platform {

class Canvas;
class Graphic;

// The interface runtime: the enabled canvases, their layout, the pointer rays against their
// elements, the event system fed by the input system, and the draw list for the renderer.
class UiSystem {
public:
    static UiSystem& Get();

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    // Enabled canvases that draw on the screen, back to front (sorting order, then enable order),
    // nested canvases that override sorting included.
    std::vector<Canvas*> canvases();

    // Lays out every canvas and fills the draw list, back to front. The renderer calls it each frame.
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return drawList_; }

    // The topmost element under a screen point that stops pointer rays (invalid when none), and all of them.
    RaycastResult Raycast(glm::vec2 screenPosition);
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);

    EventSystem& eventSystem() { return eventSystem_; }

private:
    UiSystem();
    std::vector<RaycastResult> Hits(glm::vec2 screenPosition, bool firstOnly);
    // The graphics of a canvas in draw order, without those of nested canvases that sort apart,
    // with what the canvas groups above each one make of it.
    struct Drawn {
        Graphic* graphic;
        float alpha;
        bool raycasts;
    };
    void Collect(Canvas* canvas, std::vector<Drawn>& out);

    struct Entry {
        Ref<Canvas> canvas;
        uint64_t order;
    };
    std::vector<Entry> canvases_;
    uint64_t nextOrder_ = 1;
    UiDrawList drawList_;
    EventSystem eventSystem_;
};

}  // namespace hexmoor::platform

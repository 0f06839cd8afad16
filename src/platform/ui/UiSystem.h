#pragma once
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UiDrawList.h"

namespace hexmoor::platform {

class Canvas;
class Component;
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
    void Hits(glm::vec2 screenPosition, bool firstOnly, std::vector<RaycastResult>& out);
    // canvases() into a list of the caller's.
    void SortedCanvases(std::vector<Canvas*>& out);
    // The graphics of a canvas in draw order, without those of nested canvases that sort apart,
    // with what the canvas groups above each one make of it.
    struct Drawn {
        Graphic* graphic;
        float alpha;
        bool raycasts;
    };
    void Collect(Canvas* canvas, std::vector<Drawn>& out);
    // What the walk does with a component, by its class, found once per class: the walk runs for
    // every pointer ray, and a search of the class tree per component would be most of its cost.
    enum class Role : uint8_t { None, Graphic, Group, Canvas };
    Role RoleOf(const Component& component);
    std::unordered_map<const std::type_info*, Role> roles_;

    struct Entry {
        Ref<Canvas> canvas;
        uint64_t order;
    };
    std::vector<Entry> canvases_;
    // Lists kept between calls: the pointer's ray runs every frame and draws allocate nothing.
    struct Walked {
        Transform* t;
        float alpha;
        bool raycasts;
    };
    struct Scratch {
        std::vector<Canvas*> canvases;
        std::vector<Drawn> drawn;
        std::vector<RaycastResult> hits;
    };
    Scratch forRays_, forDrawing_;
    std::vector<std::pair<const Entry*, Canvas*>> sorting_;
    std::vector<Walked> walk_;
    uint64_t nextOrder_ = 1;
    UiDrawList drawList_;
    EventSystem eventSystem_;
};

}  // namespace hexmoor::platform

#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class Camera;
class GameObject;
class Collider;
class RectTransform;
}  // namespace hexmoor::platform

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::screens {

// Keeps an interface element centred just below a board object on screen, and inside its canvas so
// that it can always be pressed.
class UIElementFolowObjects : public platform::Component {
public:
    // Gap between the bottom of the followed object's bounds and the element, in screen pixels.
    static constexpr float kGapBelow = 15.0f;
    // Share of a free place's screen box, on each side, that its hexagon leaves empty.
    static constexpr float kPlaceInset = 0.12f;
    // Pixels kept between the element and each of avoidElements.
    static constexpr float kElementGap = 4.0f;
    // Share of a tile's screen size kept free round each laid neighbour, so that the button is not
    // taken for that tile's.
    static constexpr float kLaidNeighbourHalo = 0.75f;

    // The object whose transform is followed; none = the element stays where it is. Held by its
    // object so that a destroyed tile reads as none.
    platform::Ref<platform::GameObject> lookAt;
    void SetLookAt(platform::Transform* target);
    // World offset added to the object's position when it has no collider.
    platform::Vector3 offset{0.0f};

    // Found when the component first runs.
    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::RectTransform> rect;
    platform::Ref<platform::RectTransform> canvasRect;

    // Refreshed each frame while following.
    platform::Vector3 boundsMinScreenPoint{0.0f};
    platform::Vector3 boundsMaxScreenPoint{0.0f};
    glm::vec2 boundsMinCanvasPoint{0.0f};
    glm::vec2 boundsMaxCanvasPoint{0.0f};
    // x, y, width, height in the canvas's local space.
    glm::vec4 gameObjectScreenRect{0.0f};

    // Screen point centred under the object, kGapBelow pixels below its bounds (from the stored points).
    platform::Vector3 GetUnderObjectScreenPosition() const;
    // Projects the collider's bounds corners (storing the points above) and tells whether `element`
    // overlaps the object's rectangle on the canvas.
    bool IsCoveredBy(const platform::Collider* collider, platform::RectTransform* element);

    // When set, the element moves off the places (free or laid) next to a followed board cell where there is
    // room (below, right, left or above the cell, then beyond its ring of neighbours but never just
    // beyond a laid one, then beside the cell over free places), so that a drop on such a place lands
    // on the board and the button stays with its tile.
    bool avoidFreePlaces = false;
    // Interface pieces the element must not sit on while it avoids free places (the tray).
    std::vector<platform::Ref<platform::RectTransform>> avoidElements;

    // Makes this element the Place button that follows each tile dropped on a place zone. The
    // registration goes away with the component.
    void FollowPlaceButton();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // A rectangle on the screen, in pixels.
    struct ScreenBox {
        glm::vec2 min, max;
        bool Overlaps(const ScreenBox& other) const {
            return min.x < other.max.x && max.x > other.min.x && min.y < other.max.y && max.y > other.min.y;
        }
    };
    static ScreenBox Project(const platform::Camera& cam, const platform::Vector3& a, const platform::Vector3& b);

    void FindReferences();
    // Projects the collider's bounds corners, storing the points above; returns the canvas's
    // screen-to-local matrix it used.
    platform::Matrix4 ProjectBounds(const platform::Collider& collider);
    // Places the element under (or clear of) the followed object.
    void Place();
    // Moves the element's pivot to the screen point, shifted so its rectangle stays inside the canvas.
    void MoveTo(const platform::Vector3& screenPoint);
    // The screen point for the pivot that keeps the element clear of the cell and of its free
    // places, or `fallback` when every candidate covers one.
    platform::Vector3 ClearOfFreePlaces(const platform::Collider& collider, const platform::Vector3& fallback);

    // Everything the element's place is computed from, as it stood after the last placing: while
    // it stays the same the element is where it belongs, and a frame costs one comparison.
    struct Inputs {
        platform::Matrix4 target{1.0f}, view{1.0f};
        glm::ivec2 screen{0};
        platform::Vector3 own{0.0f};
        glm::vec4 ownLayout{0.0f};  // size and pivot
        std::vector<glm::vec4> avoided;  // position (x, y), size (z, w); zero size when hidden
        unsigned laidAround = 0;         // the sides of a followed cell with a laid neighbour
        bool operator==(const Inputs&) const = default;
    };
    void ReadInputs(Inputs& into) const;
    Inputs inputs_, placedFrom_;
    bool placed_ = false;

    // The screen rectangles of the canvas, of the element (its size and its corner's offset from
    // its pivot) and of what it keeps clear of, read again only when the screen, the element's
    // layout or those widgets changed: a moving view leaves them as they are.
    struct WidgetRects {
        glm::ivec2 screen{0};
        glm::vec4 ownLayout{0.0f};
        std::vector<glm::vec4> avoidedFrom;
        glm::vec4 area{0.0f};
        glm::vec2 size{0.0f}, fromPivot{0.0f};
        std::vector<glm::vec4> avoided;  // x, y, width, height; none for a hidden widget
        bool valid = false;
    };
    const WidgetRects& Rects();
    WidgetRects rects_;

    // The followed object's parts, looked up when it changes.
    struct Followed {
        platform::Ref<platform::GameObject> object;
        platform::Ref<board::HexOfWorld> cell;
        platform::Ref<platform::Collider> collider;
    };
    Followed followed_;
    // What the element keeps clear of, kept between placings so that a moving view allocates nothing.
    struct Boxes {
        std::vector<ScreenBox> hard, soft, beyondLaid;
    };
    Boxes boxes_;

    // The follower the Place button collaborator drives. A reloaded scene registers its own before
    // the old one is destroyed, so a follower clears only its own registration.
    static inline UIElementFolowObjects* placeButtonFollower_ = nullptr;
};

}  // namespace hexmoor::screens

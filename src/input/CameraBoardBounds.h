#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

#include <vector>

namespace hexmoor::platform {
class Camera;
class RectTransform;
}
namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::input {

class UIResetCamera;

// Keeps the board in the player's sight. It follows the board's extent as tiles are laid, keeps
// the point the camera looks at within that extent plus `margin` whichever control moved it, and
// frames the whole board on request (the Recenter button, the "f" key). Framing and the glide to
// a new tile keep the band of the screen above the tray and below the top buttons in mind.
// Sits on the main camera.
class CameraBoardBounds : public platform::Component {
public:
    // How far beyond the outermost tiles the look point may go, in world units (tiles).
    float margin = 3.0f;
    // Shares of the screen height under the tray (bottom) and the top buttons: the board is framed
    // in the band between them.
    static constexpr float kBottomShare = 0.30f;
    static constexpr float kTopShare = 0.10f;
    // The closest a framing comes to the board: one tile stays big enough to aim at.
    static constexpr float kMinFramingDistance = 6.0f;
    // The frame-the-board action's button (its tween and its lock while it runs).
    platform::Ref<UIResetCamera> frameButton;

    // The camera position that shows the ground rectangle [min, max] (x and z) in the band, with
    // the camera keeping `rotation` and its vertical field of view `fov` at `aspect`.
    static platform::Vector3 FramingPosition(platform::Vector2 min, platform::Vector2 max,
                                             const platform::Quaternion& rotation, float fov, float aspect);
    // The widgets along the screen's edges (tray, bonus column, top buttons...): the part of the
    // view they leave free is where the board is worked on.
    std::vector<platform::Ref<platform::RectTransform>> interfaceWidgets;

    // The part of `camera`'s view (viewport units: min x, min y, max x, max y) that the shown
    // interface widgets leave free. Each widget trims the side it is nearest to; without widgets,
    // the band above the tray and below the top buttons.
    platform::Vector4 FreeViewport(const platform::Camera& camera) const;
    static platform::Vector4 DefaultFreeViewport();
    // The horizontal move after which `camera` sees `point` and the places around it inside
    // `free`; zero when it already does.
    static platform::Vector3 ShiftToShow(const platform::Camera& camera, const platform::Vector3& point,
                                         const platform::Vector4& free);

    // The camera position that frames the board now, seen with `rotation` and field of view `fov`.
    platform::Vector3 FramingPosition(const platform::Quaternion& rotation, float fov) const;
    void Include(board::HexOfWorld* cell);
    // The centres of the outermost tiles (x and z); false while the board is empty.
    bool Extent(platform::Vector2& min, platform::Vector2& max) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ScanBoard();
    bool scanned_ = false;
    bool empty_ = true;
    platform::Vector2 min_{0.0f};
    platform::Vector2 max_{0.0f};
};

}  // namespace hexmoor::input

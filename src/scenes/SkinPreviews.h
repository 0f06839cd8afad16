#pragma once
#include <vector>

namespace hexmoor::platform {
class GameObject;
class RectTransform;
}  // namespace hexmoor::platform
namespace hexmoor::services {
class SkinsData;
}

namespace hexmoor::scenes {

// The live pictures of the skin page: for each skin a small board of every tile kind, painted in that
// skin's season with its weather, far from the menu's island and seen by its own camera in a
// rectangle of the page.
class SkinPreviews {
public:
    // Where the boards stand: far beyond every other camera's view.
    static constexpr float kBoardsX = -3000.0f;
    static constexpr float kBoardSpacing = 40.0f;

    // One board and camera per picture rectangle, in the skin list's order.
    static void Build(const services::SkinsData& skins, const std::vector<platform::RectTransform*>& pictures);
};

}  // namespace hexmoor::scenes

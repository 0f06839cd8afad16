#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace hexmoor::platform {

class LineRenderer;
class QuadBatcher;
class SpriteRenderer;
class TextureCache;
struct CameraView;

// The flat things in the world, over the meshes and depth-tested against them: line ribbons, sprites
// (by sorting order, then far to near) and text labels.
class WorldOverlayPass {
public:
    void Draw(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);

private:
    static void AddLine(const LineRenderer& line, float pulsePhase, QuadBatcher& quads);
    void AddSprites(const CameraView& view, QuadBatcher& quads, TextureCache& textures);
    static void AddLabels(const CameraView& view, QuadBatcher& quads);

    std::vector<SpriteRenderer*> sprites_;
};

}  // namespace hexmoor::platform

#pragma once
#include "platform/render/Renderer.h"
#include "platform/ui/UiDrawList.h"

namespace hexmoor::platform {

class QuadBatcher;
class TextureCache;

// The interface's draw list over the whole screen, in its order, without depth.
class InterfacePass {
public:
    void Draw(const UiDrawList& list, int width, int height, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);

private:
    static void AddText(const UiDrawItem& item, QuadBatcher& quads);
};

}  // namespace hexmoor::platform

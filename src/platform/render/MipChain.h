#pragma once
#include <vector>

#include "platform/render/PixelImage.h"

namespace hexmoor::platform {

// A picture and its mipmap levels down to 1x1, each the 2x2 box average of the one above (an odd size
// leaves its last row or column out). Made on the processor, where the picture was painted, so that
// the renderer uploads the levels instead of having the driver make them: in a software driver that
// costs more than painting.
class MipChain {
public:
    // Level 0 is `base` itself; an empty picture gives no levels.
    static std::vector<PixelImage> Of(PixelImage base);
    static PixelImage Half(const PixelImage& image);
};

}  // namespace hexmoor::platform

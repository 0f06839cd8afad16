#pragma once
#include <cstdint>
#include <vector>

namespace hexmoor::platform {

// An RGBA8 picture in memory, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace hexmoor::platform

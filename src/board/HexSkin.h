#pragma once
#include <cstdint>

namespace hexmoor::board {

// A designer value carried by GameSettings; tile skins themselves are chosen by the skin installer.
enum class HexSkin : int32_t { Standart = 0, City = 1, Cyberpank = 2 };

}  // namespace hexmoor::board

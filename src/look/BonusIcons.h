#pragma once

namespace hexmoor::look {

// The icons of the bonus buttons, painted in code as white sprites (tinted when drawn): "iconRemove"
// (a tile crossed out), "iconSwap" (two opposite arrows), "iconReplace" (a turning arrow), "iconPlay"
// (an advertisement to watch) and "iconWild" (a tile with a star).
class BonusIcons {
public:
    // Registers them once with the engine's texture library; later calls do nothing.
    static void Register();
};

}  // namespace hexmoor::look

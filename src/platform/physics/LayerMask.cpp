/*
 * Holds one process-wide table of layer names, searched by name or by number and reset to the
 * built-in entries on request. Names() hands it out by reference, so a rename shows in later
 * lookups.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace hexmoor::platform {

namespace {
// Built on first use, so it is ready even for calls made during static initialisation elsewhere.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[layer] = name;
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower one wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
    LayerMask mask;
    // An unknown name gives -1, which FromLayer turns into an empty mask.
    for (const auto& n : names) mask = mask | FromLayer(NameToLayer(n));
    return mask;
}

void LayerMask::ResetLayerNames() {
    // These names repeat the list in Names(), so a change to the built-in layers has to go into
    // both.
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

}  // namespace hexmoor::platform

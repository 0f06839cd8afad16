#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace hexmoor::platform {

// A set of the 32 physics layers as a bit mask (bit n = layer n), plus the table of layer names.
// Converts from a plain mask so `uint32_t` settings pass straight into queries.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t mask) : value(mask) {}

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // Every layer but "Ignore Raycast": what a query without a mask sees.
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << kIgnoreRaycastLayer)); }
    // The mask of one layer; empty for a layer outside 0-31.
    static constexpr LayerMask FromLayer(int layer) {
        return (layer >= 0 && layer < kLayerCount) ? LayerMask(1u << layer) : LayerMask(0u);
    }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
    constexpr bool empty() const { return value == 0; }
    // The lowest layer in the mask, or -1 when it is empty.
    constexpr int LowestLayer() const {
        for (int i = 0; i < kLayerCount; ++i)
            if ((value >> i) & 1u) return i;
        return -1;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask& o) const = default;

    // Named layers. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
    // the game names its own layers with SetLayerName.
    static void SetLayerName(int layer, const std::string& name);
    // The layer of that name, or -1.
    static int NameToLayer(const std::string& name);
    // The name of the layer, or "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string> names);
    // Back to the built-in names only (tests).
    static void ResetLayerNames();
};

}  // namespace hexmoor::platform

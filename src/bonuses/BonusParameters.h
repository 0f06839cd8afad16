#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"

namespace hexmoor::platform {
class GameObject;
class Image;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::bonuses {

// One bonus of the panel: its button pictures, its counter and its cooldown counted in tiles laid.
struct BonusParameters {
    platform::Ref<platform::Text> usesLeftText;
    // Stacked pictures of the button: usable, and cooling or spent (its parent shows the offer).
    platform::Ref<platform::Image> buttonImageOn;
    platform::Ref<platform::Image> buttonImageOff;
    // Background of the counter, with its sprites while usable and once spent.
    platform::Ref<platform::Image> imageNumberBonuses;
    std::string numberBonusesOn;
    std::string numberBonusesOff;
    // The tiles still to go while the bonus cools down, on a badge shown only then.
    platform::Ref<platform::Text> cooldownText;
    platform::Ref<platform::GameObject> cooldownBadge;

    int32_t usesLeft = 6;
    int32_t numberHexCooldawn = 1;
    int32_t cooldown = 0;
    int32_t maxCooldown = 0;
    bool isUsagePerAdView = false;
};

}  // namespace hexmoor::bonuses

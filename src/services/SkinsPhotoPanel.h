#pragma once
#include <cstdint>
#include <string>

#include "services/SkinTexture.h"
#include "services/WeatherData.h"

namespace hexmoor::services {

// One season look of the board.
struct SkinsPhotoPanel {
    // Stored as "CurrentWeather" when installed; the weather code knows "Summer", "Autumn", "Winter".
    std::string key;
    std::string localizationID;
    std::string localizationUnlockSkinID;
    // Name of the preview picture.
    std::string spriteSkin;
    SkinTexture baseTexture;
    SkinTexture spikeleTexture;
    SkinTexture treesDynamicTexture;
    bool isPurchasingSkin = false;
    // Mission index whose victory unlocks the skin; -1 for the skin that is always available.
    int32_t unlockMissionIndex = -1;
    WeatherData weather;
};

}  // namespace hexmoor::services

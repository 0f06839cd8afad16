#pragma once
#include <vector>

#include "platform/core/Asset.h"
#include "services/SkinsPhotoPanel.h"

namespace hexmoor::services {

// The skin list; skin 0 is always available.
class SkinsData : public platform::Asset {
public:
    std::vector<SkinsPhotoPanel> skinsPhotoPanels;

    int SkinsPhotoPanelCount() const { return static_cast<int>(skinsPhotoPanels.size()); }
    // The skin at `index`, or none outside the list.
    SkinsPhotoPanel* GetSkinsPhotoPanel(int index) {
        if (index < 0 || index >= SkinsPhotoPanelCount()) return nullptr;
        return &skinsPhotoPanels[static_cast<size_t>(index)];
    }
    const SkinsPhotoPanel* GetSkinsPhotoPanel(int index) const {
        return const_cast<SkinsData*>(this)->GetSkinsPhotoPanel(index);
    }
};

}  // namespace hexmoor::services

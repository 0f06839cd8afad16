#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "services/sound/SoundsData.h"

namespace hexmoor::services {

// The clip list.
class AudioData : public platform::Asset {
public:
    std::vector<SoundsData> soundsData;

    // The first entry whose key equals `key`, or none.
    const SoundsData* SearchClipData(std::string_view key) const {
        for (const SoundsData& entry : soundsData)
            if (entry.key == key) return &entry;
        return nullptr;
    }
};

}  // namespace hexmoor::services

/*
 * Sets each marker's icon to the open or closed picture at start, by comparing its index with the
 * stored number of open missions.
 */
#include "screens/LevelSelectorNew.h"

#include "persistence/PrefsKeys.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;

void LevelSelectorNew::Start() {
    levelsUnlocked = platform::PlayerPrefs::GetInt(PrefsKeys::LEVELS_UNLOCKED, PrefsKeys::LEVELS_UNLOCKED_ABSENT);
    // The shorter list sets the limit, which keeps the index valid in both.
    const size_t markers = std::min(levelsColliders.size(), imagesOfLevelIcons.size());
    for (size_t i = 0; i < markers; ++i)
        if (imagesOfLevelIcons[i])
            imagesOfLevelIcons[i]->sprite = static_cast<int32_t>(i) < levelsUnlocked ? openLevel : closedLevel;
}

}  // namespace hexmoor::screens

/*
 * Paints the map's buttons from the stored number of open missions in three passes: all closed,
 * the first ones open, then the newest as current. Later passes overwrite the pictures of earlier
 * ones, so their order matters.
 */
#include "screens/LevelSelector.h"

#include "screens/UIButtonMission.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hexmoor::screens {

namespace {

void ShowSprite(platform::Button* button, const std::string& sprite) {
    auto* mission = button ? button->GetComponent<UIButtonMission>() : nullptr;
    if (mission && mission->missionImage) mission->missionImage->sprite = sprite;
}

// An empty list gives an empty name, since there is no index to pick.
std::string AnyOf(const std::vector<std::string>& sprites) {
    if (sprites.empty()) return {};
    return sprites[static_cast<size_t>(platform::Random::Range(0, static_cast<int32_t>(sprites.size())))];
}

}  // namespace

void LevelSelector::Start() {
    levelsUnlocked = platform::PlayerPrefs::GetInt(persistence::PrefsKeys::LEVELS_UNLOCKED,
                                                   persistence::PrefsKeys::LEVELS_UNLOCKED_ABSENT);
    for (auto& button : levelButtons) {
        if (!button) continue;
        button->interactable = false;
        ShowSprite(button, AnyOf(closedLevel));
    }
    // More open missions than buttons: only the existing buttons are marked.
    const size_t open = levelsUnlocked > 0 ? static_cast<size_t>(levelsUnlocked) : 0;
    for (size_t i = 0; i < levelButtons.size() && i < open; ++i) {
        if (!levelButtons[i]) continue;
        levelButtons[i]->interactable = true;
        ShowSprite(levelButtons[i], AnyOf(openLevel));
    }
    // With 3 open, indexes 0 to 2 are clickable and index 2 gets the current picture. With 12 open
    // and 10 buttons, index 11 does not exist and no button is marked. The test for at least 1
    // comes first because 0 - 1 would wrap round in an unsigned type.
    if (open >= 1 && open - 1 < levelButtons.size()) ShowSprite(levelButtons[open - 1], currentLevel);
}

}  // namespace hexmoor::screens

/*
 * Reports the tutorial's progress, the screen that is really visible, and the state of its
 * blocking panels as JSON, reading an existing tutorial and returning null if there is none.
 */
#include "automation/TutorialDump.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "screens/Tutorial.h"

namespace hexmoor::automation {

using json = nlohmann::json;

namespace {
// An unset reference counts as not shown.
bool Shown(const platform::Ref<platform::GameObject>& object) { return object && object->activeInHierarchy(); }
}  // namespace

json TutorialDump::Tutorial() {
    // Looked up, never made: a dump must not create the tutorial.
    auto* tutorial = platform::Engine::Get().FindObjectOfType<screens::Tutorial>(true);
    if (!tutorial) return nullptr;
    json shown = nullptr;
    // Takes the first screen object that is active, so its index can differ from the tutorial's
    // own currentScreen counter, reported separately.
    for (size_t i = 0; i < tutorial->screens.size(); ++i) {
        if (!Shown(tutorial->screens[i])) continue;
        shown = {{"index", i}, {"text", nullptr}, {"button", nullptr}};
        // The data list may be shorter than the screen list; such a screen keeps its index, with
        // null text and button.
        if (i < tutorial->screensData.size()) {
            const content::TutorialScreenData& data = tutorial->screensData[i];
            shown["text"] = data.phraseKey;
            if (data.button != content::TutorialScreenData::Button::None)
                shown["button"] = std::string(content::TutorialScreenData::ButtonName(data.button));
        }
        break;
    }
    return {{"active", tutorial->isTutorial},
            {"currentScreen", tutorial->currentScreen},
            {"shown", shown},
            {"blockers", {{"bonusButtons", Shown(tutorial->blockBonusButtonPanel)},
                          {"topButtons", Shown(tutorial->blockTopButtons)}}},
            {"bonusPictures", Shown(tutorial->bonusButtonsImages)},
            {"mistakes", {tutorial->indexMistake1, tutorial->indexMistake2, tutorial->indexMistake3,
                          tutorial->indexMistake4, tutorial->indexMistake5}}};
}

}  // namespace hexmoor::automation

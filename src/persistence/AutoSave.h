#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hexmoor::persistence {

// Saves the game every intervalInSeconds (scaled time) for as long as it exists, recording its own
// scene as the last scene. The first save comes one interval after creation, never at once.
class AutoSave : public platform::Component {
public:
    float intervalInSeconds = 5.0f;
    std::string savesLocation;  // full path of the save file, set when created

    AutoSave();
    void Awake() override;

    void Save();
    // Deletes the save file (the directory stays); warns either way.
    void ClearSaves();
    platform::Routine cr_AutoSave();
};

}  // namespace hexmoor::persistence

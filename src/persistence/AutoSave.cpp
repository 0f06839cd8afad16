/*
 * Starts a saving loop on waking and offers saving and deleting by hand.
 */
#include "persistence/AutoSave.h"

#include "persistence/SaveLoadSystem.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace hexmoor::persistence {

AutoSave::AutoSave() : savesLocation(SaveLoadSystem::FilePath()) {}

void AutoSave::Awake() { StartRoutine(cr_AutoSave()); }

void AutoSave::Save() { SaveLoadSystem::Save(); }

void AutoSave::ClearSaves() {
    if (!platform::FileSystem::Exists(savesLocation)) {
        platform::Log::Warning("Сохранения отсутствуют!");
        return;
    }
    std::string error;
    // A failed removal is logged with its path and reason, and the success message is skipped.
    if (!platform::FileSystem::Remove(savesLocation, error)) {
        platform::Log::Error("Не удалось удалить файл сохранения " + savesLocation + ": " + error);
        return;
    }
    platform::Log::Warning("Сохранения удалены!");
}

platform::Routine AutoSave::cr_AutoSave() {
    for (;;) {
        // The interval is read anew on each turn, so a change takes effect from the next wait.
        co_await platform::WaitSeconds{intervalInSeconds};
        SaveLoadSystem::Save();
    }
}

}  // namespace hexmoor::persistence

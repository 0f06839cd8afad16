/*
 * Keeps the game's save file and returns the player to the scene recorded in it. Loading reads the
 * file into a local record, moves it into the shared allData only on success, then either finishes
 * at once or starts a scene switch and leaves the rest to a scene-loaded handler. That handler
 * ignores notifications until the awaited scene is the active one, then unsubscribes itself and
 * finishes the load or saves the new scene. Saving goes the other way, from the active scene's
 * name through allData to an atomic file write.
 */
#include "persistence/SaveLoadSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/FileSystem.h"
#include "platform/files/RecordSerializer.h"

namespace hexmoor::persistence {

using platform::Log;
using platform::SceneManager;

std::string SaveLoadSystem::DirectoryPath() { return platform::DataDirectory::persistentDataPath() + saveFilePath; }
std::string SaveLoadSystem::FilePath() { return DirectoryPath() + saveFileName; }

std::string SaveLoadSystem::ActiveSceneName() {
    platform::Scene* scene = SceneManager::Get().activeScene();
    return scene ? scene->name() : std::string();
}

// The flag is set even when no save was found, so later calls do nothing. A scene switch begun by
// Load() may still be pending when this returns; OnSceneLoadingFinished marks the real end.
void SaveLoadSystem::Init() {
    if (isInitialized) return;
    Load();
    isInitialized = true;
}

void SaveLoadSystem::Save() {
    if (!allData) allData = std::make_unique<GameSaveLoadData>();
    allData->lastScene = ActiveSceneName();
    // Assignment replaces this scene's entry but keeps those of other scenes, so the file still
    // knows every scene saved before.
    allData->saveLoadData[allData->lastScene] = GameSaveLoadDataForScene{};
    WriteOnDisk(*allData);
}

bool SaveLoadSystem::WriteOnDisk(const GameSaveLoadData& data) {
    // WriteAtomically creates the saves directory when it is missing.
    std::string bytes = platform::RecordSerializer::Serialize(data, RECORD_KIND, RECORD_VERSION);
    std::string error;
    if (platform::FileSystem::WriteAtomically(FilePath(), bytes, error)) return true;
    Log::Error("Не удалось записать файл сохранения " + FilePath() + ": " + error);
    return false;
}

// True only after a complete deserialization. Callers pass a local record and move it into allData
// on true, so a failed read leaves the data in memory untouched.
bool SaveLoadSystem::ReadSaveFile(GameSaveLoadData& data) {
    const std::string path = FilePath();
    if (!platform::FileSystem::Exists(path)) return false;
    std::string bytes, error;
    if (!platform::FileSystem::ReadAll(path, bytes, error)) {
        // Unreadable (permissions, a directory in the way): leave it where it is, play without it.
        Log::Error("Файл сохранения " + path + " не читается (" + error + "); игра идёт без сохранения");
        return false;
    }
    if (platform::RecordSerializer::Deserialize(bytes, RECORD_KIND, RECORD_VERSION, data, error)) return true;
    std::string moveError;
    std::string aside = platform::FileSystem::MoveAside(path, moveError);
    // An empty name means the move failed and the damaged file is still in place; both cases are
    // logged differently but count as no save.
    if (aside.empty())
        Log::Error("Файл сохранения " + path + " повреждён (" + error + ") и не перемещён (" + moveError +
                   "); игра идёт без сохранения");
    else
        Log::Error("Файл сохранения " + path + " повреждён (" + error + "); он перемещён в " + aside +
                   ", игра идёт без сохранения");
    return false;
}

bool SaveLoadSystem::SwitchTo(const std::string& scene, bool firstTime) {
    // Checked before anything is changed, so a refused switch leaves neither a subscription nor a
    // new awaited name behind.
    if (!SceneManager::Get().Has(scene)) {
        Log::Warning("Сцены \"" + scene + "\" из файла сохранения нет в игре; сохранение не применяется");
        return false;
    }
    auto& loaded = SceneManager::Get().sceneLoaded;
    // The awaited name and the subscription must be in place before LoadScene, or the notification
    // could pass unrecognized. A non-zero token means the handler is already subscribed; a second
    // switch then only changes the name it waits for.
    switchingTo_ = scene;
    if (firstTime) {
        if (!sceneLoadedFirstTimeToken_) sceneLoadedFirstTimeToken_ = loaded.Subscribe(&SaveLoadSystem::SceneLoadedFirstTime);
    } else {
        if (!sceneLoadedToken_) sceneLoadedToken_ = loaded.Subscribe(&SaveLoadSystem::SceneLoaded);
    }
    SceneManager::Get().LoadScene(scene);
    return true;
}

void SaveLoadSystem::Finish() {
    isLoaded = false;
    OnSceneLoadingFinished.Invoke();
}

// isLoaded blocks a second load while this one runs. It stays true across a scene switch until
// SceneLoaded reaches Finish(); with no usable save or a refused switch, Finish() runs right here.
void SaveLoadSystem::Load() {
    if (isLoaded) return;
    isLoaded = true;
    GameSaveLoadData data;
    if (ReadSaveFile(data)) {
        allData = std::make_unique<GameSaveLoadData>(std::move(data));
        const std::string& last = allData->lastScene;
        if (!last.empty() && allData->saveLoadData.count(last)) {
            if (ActiveSceneName() != last) {
                if (SwitchTo(last, false)) return;
            } else {
                LoadSceneData(*allData);
                return;
            }
        }
    }
    Finish();
}

void SaveLoadSystem::Load(const std::string& scene) {
    if (!allData) allData = std::make_unique<GameSaveLoadData>();
    // The record is created above because lastScene is read here. Asking for the scene already
    // recorded as last does nothing.
    if (isLoaded || scene == allData->lastScene) return;
    GameSaveLoadData data;
    if (ReadSaveFile(data)) {
        *allData = std::move(data);
        allData->lastScene = scene;
        if (!scene.empty()) {
            if (allData->saveLoadData.count(scene)) {
                if (ActiveSceneName() != scene) {
                    if (SwitchTo(scene, false)) return;
                } else {
                    LoadSceneData(*allData);
                    return;
                }
            } else {
                // A scene without an entry takes the first-time handler, which saves it once it is
                // active.
                SwitchTo(scene, true);
            }
        }
    }
    isLoaded = false;
}

// Both wait for the scene the switch loads. The first load runs while the start scene is being
// built, whose own loaded notification comes after it: taken for the end of the switch, it would
// record the start scene and finish the load while the switch is still to come.
bool SaveLoadSystem::isSwitchedScene(const platform::Scene* scene) {
    // The name alone is not enough: the scene must also be active, because Save() records
    // whichever scene is active.
    return scene && scene->name() == switchingTo_ && scene->name() == ActiveSceneName();
}

void SaveLoadSystem::SceneLoaded(platform::Scene* scene) {
    if (!isSwitchedScene(scene)) return;
    if (!allData) allData = std::make_unique<GameSaveLoadData>();
    allData->lastScene = scene->name();
    SceneManager::Get().sceneLoaded.Unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
    LoadSceneData(*allData);
}

void SaveLoadSystem::SceneLoadedFirstTime(platform::Scene* scene) {
    if (!isSwitchedScene(scene)) return;
    if (!allData) allData = std::make_unique<GameSaveLoadData>();
    allData->lastScene = scene->name();
    SceneManager::Get().sceneLoaded.Unsubscribe(sceneLoadedFirstTimeToken_);
    sceneLoadedFirstTimeToken_ = 0;
    Save();
}

void SaveLoadSystem::LoadSceneData(GameSaveLoadData& data) {
    // The scene's record has no fields, so an existing entry leaves nothing to apply.
    if (!data.saveLoadData.count(data.lastScene)) Save();
    Finish();
}

void SaveLoadSystem::ResetForTests() {
    auto& loaded = SceneManager::Get().sceneLoaded;
    // Unsubscribing comes before the tokens are zeroed, since they are the only handle on the
    // subscriptions.
    if (sceneLoadedToken_) loaded.Unsubscribe(sceneLoadedToken_);
    if (sceneLoadedFirstTimeToken_) loaded.Unsubscribe(sceneLoadedFirstTimeToken_);
    sceneLoadedToken_ = sceneLoadedFirstTimeToken_ = 0;
    switchingTo_.clear();
    saveFilePath = "/saves/";
    saveFileName = "gameData.dat";
    isLoaded = false;
    isInitialized = false;
    allData.reset();
    OnSceneLoadingFinished.Clear();
}

}  // namespace hexmoor::persistence

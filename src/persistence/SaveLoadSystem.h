#pragma once
#include <memory>
#include <string>

#include "persistence/GameSaveLoadData.h"
#include "platform/core/Event.h"

namespace hexmoor::platform {
class Scene;
}

namespace hexmoor::persistence {

// The save file: which scene the player was last in, and a record per saved scene. Read once per run
// by the start-up sequence (which may switch at once to the recorded scene), rewritten by AutoSave.
//
// The file is <persistent-data directory>/saves/gameData.dat, a checked record (RecordSerializer) whose
// payload is {"saveLoadData":{"<scene>":{},...},"lastScene":"<scene>"}. It is replaced atomically, so a
// crash while saving keeps the previous save. A file that is damaged, truncated or not ours is logged,
// moved aside with a ".corrupt" suffix and treated as no save; a save naming a scene this build does
// not have is treated as no save too.
class SaveLoadSystem {
public:
    static constexpr const char* RECORD_KIND = "GameSaveLoadData";
    static constexpr int RECORD_VERSION = 1;

    static inline std::string saveFilePath = "/saves/";
    static inline std::string saveFileName = "gameData.dat";
    static inline bool isLoaded = false;       // a load is in progress
    static inline bool isInitialized = false;  // Init has run
    static inline std::unique_ptr<GameSaveLoadData> allData;  // none until loaded or first saved
    // Raised when a load has finished.
    static inline platform::Event<> OnSceneLoadingFinished;

    // Once per run: Load().
    static void Init();
    // Records the active scene as the last scene, with a fresh record, and writes the file.
    static void Save();
    // Serializes the record and replaces the file; false (logged) when it cannot be written.
    static bool WriteOnDisk(const GameSaveLoadData& data);
    // Reads the file and returns to its last scene.
    static void Load();
    // As Load(), for a named scene: switches to it, saving it the first time it is seen.
    static void Load(const std::string& scene);
    // Finishes a load for the scene named in data.lastScene.
    static void LoadSceneData(GameSaveLoadData& data);
    // One-shot handlers of the scene-loaded notification.
    static void SceneLoaded(platform::Scene* scene);
    static void SceneLoadedFirstTime(platform::Scene* scene);

    // persistent-data directory + saveFilePath, and the file itself.
    static std::string DirectoryPath();
    static std::string FilePath();

    // Back to the state at process start (tests): nothing loaded, no handlers subscribed.
    static void ResetForTests();

private:
    // Reads the file into `data`: false when there is none, or when it was unreadable (then logged and
    // moved aside).
    static bool ReadSaveFile(GameSaveLoadData& data);
    // Starts the plain scene switch of a load; false (logged) when the scene is not in this build.
    static bool SwitchTo(const std::string& scene, bool firstTime);
    static void Finish();
    static bool isSwitchedScene(const platform::Scene* scene);
    static std::string ActiveSceneName();
    static inline uint64_t sceneLoadedToken_ = 0;
    static inline uint64_t sceneLoadedFirstTimeToken_ = 0;
    static inline std::string switchingTo_;  // the scene the latest switch loads
};

}  // namespace hexmoor::persistence

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace hexmoor::platform {

// A scene load in progress. progress climbs to 0.9 while loading and reaches 1 when the scene is active.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<> completed;
};

// Scenes are built by code: each registered name has a build index and a builder that creates its objects.
class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;
    static SceneManager& Get();

    void Register(const std::string& name, int buildIndex, Builder builder);
    bool Has(const std::string& name) const;
    int BuildIndexOf(const std::string& name) const;  // -1 when not registered
    const std::string* NameOfBuildIndex(int buildIndex) const;

    // Loads at the end of the current frame. Unknown names are logged and ignored.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads over several frames; null for an unknown name. A request made while another is pending
    // replaces it; the replaced one is done when the scene that replaced it is active.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (start-up and tests): builds the scene before returning.
    Scene* LoadSceneImmediate(const std::string& name);

    Scene* activeScene() const;
    bool loading() const { return pending_ != nullptr; }
    // Frames an asynchronous load spends before activation (progress rises over them).
    int loadFrames = 3;

    // Raised after a scene was built and became active.
    Event<Scene*> sceneLoaded;

    // Called by the engine at the end of every frame.
    void ProcessEndOfFrame();
    void CancelPending();

private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    struct Pending {
        const Entry* entry;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
        // Requests this one replaced: they are done when it is, so that nothing waits on them for ever.
        std::vector<std::shared_ptr<AsyncOperation>> replaced;
    };
    const Entry* Lookup(const std::string& name) const;
    Scene* Build(const Entry& entry);
    // Marks the pending request and those it replaced as done.
    static void Finish(Pending& pending);

    std::vector<Entry> entries_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace hexmoor::platform

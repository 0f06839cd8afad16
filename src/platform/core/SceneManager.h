#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace hexmoor::platform {

// A scene load in progress. progress follows the build steps of the scene (0.9 once every step has run)
// and reaches 1 when the scene is active.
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
    // Builds over several frames, one build step a frame; null for an unknown name. A request made
    // while another waits replaces it; the replaced one is done when the scene that replaced it is
    // active. A build under way is finished at once when a newer request waits behind it.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (start-up and tests): builds the scene before returning.
    Scene* LoadSceneImmediate(const std::string& name);

    Scene* activeScene() const;
    bool loading() const { return pending_ != nullptr || building_ != nullptr; }

    // Called by a builder: puts part of its work into a later step. An asynchronous load runs one step
    // a frame, so that its progress tells how far the build has come; other loads run them at once.
    // The scene's objects wake together once the last step has run.
    void AddBuildStep(std::function<void()> step);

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
        bool atOnce;  // every build step in one go (a plain or immediate load)
        // Requests this one replaced: they are done when it is, so that nothing waits on them for ever.
        std::vector<std::shared_ptr<AsyncOperation>> replaced;
    };
    struct Building {
        std::unique_ptr<Pending> request;
        Scene* scene;
        std::vector<std::function<void()>> steps;  // in order; `next` is the first not yet run
        size_t next = 0;
        bool started = false;  // the builder has run
        std::vector<GameObject*> asleep;  // built by the parts run so far, waking after the last
    };
    const Entry* Lookup(const std::string& name) const;
    // Replaces the active scene; Advance runs the builder first.
    std::unique_ptr<Building> BeginBuild(std::unique_ptr<Pending> request);
    // Runs the builder or the next step (or everything left) and, after the last, wakes the scene and
    // finishes the request.
    void Advance(bool allSteps);
    // Marks the pending request and those it replaced as done.
    static void Finish(Pending& pending);

    std::vector<Entry> entries_;
    std::unique_ptr<Pending> pending_;
    std::unique_ptr<Building> building_;
};

}  // namespace hexmoor::platform

#pragma once
#include <chrono>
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
    // Builds over as many frames as the build budget needs (see SetBuildBudget); null for an unknown
    // name. A request made while another waits replaces it; the replaced one is done when the scene
    // that replaced it is active. A build under way is finished at once when a newer request waits
    // behind it.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once (start-up and tests): builds the scene before returning.
    Scene* LoadSceneImmediate(const std::string& name);

    Scene* activeScene() const;
    bool loading() const { return pending_ != nullptr || building_ != nullptr; }

    // Called by a builder: puts part of its work into a later step. An asynchronous load runs the
    // steps that fit the frame's build budget, so that its progress tells how far the build has come;
    // other loads run them at once. The scene's objects wake together once the last step has run.
    void AddBuildStep(std::function<void()> step);

    // How long an asynchronous load may build in one frame: it runs at least one step (the builder
    // first) and goes on to the next while the time spent stays under the budget. Zero, the default,
    // is one step a frame, as headless runs keep it so that their frames do not depend on the
    // machine's speed; the window gives its frames a budget. `clock` is for tests.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void SetBuildBudget(std::chrono::microseconds budget, Clock clock = {});
    // Counts the scenes woken so far. A frame in which one woke is better not drawn: its objects
    // start at the next frame, so its picture would show the scene unstarted (the menu's pages all
    // hidden) or the loading screen about to go.
    uint64_t scenesWoken() const { return woken_; }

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
    std::chrono::microseconds budget_{0};
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    uint64_t woken_ = 0;
    std::unique_ptr<Pending> pending_;
    std::unique_ptr<Building> building_;
};

}  // namespace hexmoor::platform

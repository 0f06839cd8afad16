#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hexmoor::platform {

SceneManager& SceneManager::Get() {
    static SceneManager manager;
    return manager;
}

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    for (auto& e : entries_)
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back({name, buildIndex, std::move(builder)});
}

const SceneManager::Entry* SceneManager::Lookup(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::Has(const std::string& name) const { return Lookup(name) != nullptr; }

int SceneManager::BuildIndexOf(const std::string& name) const {
    const Entry* e = Lookup(name);
    return e ? e->buildIndex : -1;
}

const std::string* SceneManager::NameOfBuildIndex(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e.name;
    return nullptr;
}

Scene* SceneManager::activeScene() const { return Engine::Get().activeScene(); }

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    if (pending_) pending_->framesLeft = 0;
}

void SceneManager::LoadScene(int buildIndex) {
    if (const std::string* name = NameOfBuildIndex(buildIndex)) LoadScene(*name);
    else Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been added to the build settings");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const Entry* entry = Lookup(name);
    if (!entry) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // A newer request replaces one that has not been activated yet.
    auto next = std::make_unique<Pending>(Pending{entry, op, loadFrames, {}});
    if (pending_) {
        next->replaced = std::move(pending_->replaced);
        next->replaced.push_back(pending_->op);
    }
    pending_ = std::move(next);
    return op;
}

Scene* SceneManager::LoadSceneImmediate(const std::string& name) {
    const Entry* entry = Lookup(name);
    if (!entry) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    std::unique_ptr<Pending> replaced = std::move(pending_);
    Scene* scene = Build(*entry);
    if (replaced) Finish(*replaced);
    return scene;
}

void SceneManager::Finish(Pending& pending) {
    pending.replaced.push_back(pending.op);
    for (const auto& op : pending.replaced) {
        op->progress = 1.0f;
        op->isDone = true;
        op->completed.Invoke();
    }
}

Scene* SceneManager::Build(const Entry& entry) {
    Engine& engine = Engine::Get();
    Scene* scene = engine.ReplaceActiveScene(entry.name, entry.buildIndex);
    engine.BeginConstruction();
    if (entry.builder) entry.builder(*scene);
    engine.EndConstruction();
    sceneLoaded.Invoke(scene);
    return scene;
}

void SceneManager::ProcessEndOfFrame() {
    if (!pending_) return;
    Pending& p = *pending_;
    if (p.framesLeft > 0) {
        --p.framesLeft;
        p.op->progress = 0.9f * (1.0f - static_cast<float>(p.framesLeft) / static_cast<float>(std::max(1, loadFrames)));
        return;
    }
    p.op->progress = 0.9f;
    if (!p.op->allowSceneActivation) return;
    std::unique_ptr<Pending> done = std::move(pending_);
    Build(*done->entry);
    Finish(*done);
}

void SceneManager::CancelPending() { pending_.reset(); }

}  // namespace hexmoor::platform

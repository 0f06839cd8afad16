/*
 * Keeps a table of named scene builders and turns load requests into a built, woken scene. A
 * request waits in pending_ until the end of a frame, then moves to building_, where its builder
 * and queued steps run over one or more Advance calls. The last of these wakes the objects, raises
 * sceneLoaded and completes the request. At most one request waits and one build is under way at a
 * time. LoadSceneImmediate skips the wait, but first finishes a build already begun.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/system/StartTrace.h"
#include "platform/system/SystemMemory.h"

namespace hexmoor::platform {

SceneManager& SceneManager::Get() {
    static SceneManager manager;
    return manager;
}

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    for (auto& e : entries_)
        if (e.name == name) {
            // Updating in place keeps one entry per name, so the first match in Lookup is the only
            // one.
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

// Indices are not checked for duplicates: if two names share one, the name registered first is
// returned.
const std::string* SceneManager::NameOfBuildIndex(int buildIndex) const {
    for (const auto& e : entries_)
        if (e.buildIndex == buildIndex) return &e.name;
    return nullptr;
}

Scene* SceneManager::activeScene() const { return Engine::Get().activeScene(); }

void SceneManager::LoadScene(const std::string& name) {
    // An unknown name returns null and leaves pending_ alone, so the flag is set only on the
    // request just made.
    if (LoadSceneAsync(name)) pending_->atOnce = true;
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
    auto next = std::make_unique<Pending>(Pending{entry, op, false, {}});
    // The list is handed down the chain: after requests A, B and C, C's list holds A and B, and
    // all three complete once C is active.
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
    // A build under way must end first, as building_ is overwritten below and its operation would
    // otherwise never complete.
    if (building_) Advance(true);
    // The waiting request is dropped, not built. It is taken after Advance, whose sceneLoaded
    // handlers may have made a new one.
    std::unique_ptr<Pending> replaced = std::move(pending_);
    building_ = BeginBuild(std::make_unique<Pending>(Pending{entry, std::make_shared<AsyncOperation>(), true, {}}));
    // Read now, because Advance(true) empties building_ before it returns.
    Scene* scene = building_->scene;
    Advance(true);
    if (replaced) Finish(*replaced);
    return scene;
}

void SceneManager::SetBuildBudget(std::chrono::microseconds budget, Clock clock) {
    budget_ = budget;
    if (clock) clock_ = std::move(clock);
    else clock_ = [] { return std::chrono::steady_clock::now(); };
}

void SceneManager::AddBuildStep(std::function<void()> step) {
    // During a build the step is queued, even for an at-once load, and runs in order after the
    // builder returns.
    if (building_) building_->steps.push_back(std::move(step));
    else step();
}

void SceneManager::Finish(Pending& pending) {
    // The request's own operation goes last, so the replaced ones complete first, in the order
    // they were made.
    pending.replaced.push_back(pending.op);
    for (const auto& op : pending.replaced) {
        op->progress = 1.0f;
        op->isDone = true;
        op->completed.Invoke();
    }
}

std::unique_ptr<SceneManager::Building> SceneManager::BeginBuild(std::unique_ptr<Pending> request) {
    Engine& engine = Engine::Get();
    auto building = std::make_unique<Building>();
    building->scene = engine.ReplaceActiveScene(request->entry->name, request->entry->buildIndex);
    building->request = std::move(request);
    return building;
}

void SceneManager::Advance(bool allSteps) {
    Building& b = *building_;
    AsyncOperation& op = *b.request->op;
    // The builder itself is the first step; the scene's waking up is the rest up to 1.
    auto reportProgress = [&] {
        // With three steps queued, the builder alone gives 1/4 and so 0.225; the last step gives
        // 4/4 and so 0.9. A step that adds steps lowers the fraction, and the max keeps progress
        // from going back.
        const float done = static_cast<float>(b.next + 1) / static_cast<float>(b.steps.size() + 1);
        op.progress = std::max(op.progress, 0.9f * done);
    };
    Engine& engine = Engine::Get();
    engine.BeginConstruction();
    // Objects built in earlier frames rejoin this construction, so that they wake together with
    // the ones built now.
    engine.AdoptAsleep(std::move(b.asleep));
    // With a zero budget the clock is not read and fits() is false, so a call without allSteps
    // runs just one thing: the builder or one queued step.
    const bool timed = budget_.count() > 0;
    const auto began = timed ? clock_() : std::chrono::steady_clock::time_point{};
    // After the frame's first step, the next starts while the time spent stays under the budget.
    auto fits = [&] { return timed && clock_() - began < budget_; };
    bool ran = false;
    if (!b.started) {
        b.started = true;
        if (b.request->entry->builder) b.request->entry->builder(*b.scene);
        StartTrace::Mark("    scene builder");
        reportProgress();
        ran = true;
    }
    // !ran lets one step run in a call where the builder did not, however small the budget, so a
    // build moves on with each call. The size is read again each pass because steps may add more.
    while (b.next < b.steps.size() && (allSteps || !ran || fits())) {
        // Moved out first: a step may add steps.
        auto step = std::move(b.steps[b.next++]);
        step();
        StartTrace::Mark("    scene build step");
        reportProgress();
        ran = true;
    }
    if (b.next < b.steps.size()) {
        b.asleep = engine.EndConstructionAsleep();
        return;
    }
    // building_ is emptied before anything wakes, so woken objects and handlers find no build
    // under way and can request the next load. done keeps the request alive until Finish.
    std::unique_ptr<Building> done = std::move(building_);
    engine.EndConstruction();
    ++woken_;
    StartTrace::Mark("    scene woken");
    // Handlers here run before the operation's own completed event, while its isDone is still
    // false.
    sceneLoaded.Invoke(done->scene);
    Finish(*done->request);
    // The scene it replaced is gone.
    SystemMemory::ReturnFreedPages();
}

void SceneManager::ProcessEndOfFrame() {
    // A build under way goes on within the frame's budget; one that a newer request waits behind ends now.
    if (building_) Advance(building_->request->atOnce || pending_ != nullptr);
    // A request whose allowSceneActivation is false stays in pending_ and is looked at again next
    // frame; none of its scene is built until then.
    if (building_ || !pending_ || !pending_->op->allowSceneActivation) return;
    building_ = BeginBuild(std::move(pending_));
    Advance(building_->request->atOnce);
}

void SceneManager::CancelPending() {
    // Neither request goes through Finish, so their operations stay not done and completed is not
    // raised.
    pending_.reset();
    building_.reset();
}

}  // namespace hexmoor::platform

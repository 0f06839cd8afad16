/*
 * Runs the frame loop and controls how objects, components, assets and scenes come and go. A new
 * object wakes at once or waits in deferredActivation_ until construction ends. Relist keeps the
 * per-frame lists matched to component state, and Step walks those lists in a fixed order.
 * Destroying an object takes two stages: DestroyNow makes the callbacks and marks the tree dead,
 * then Sweep frees the memory, so pointers held by a running pass stay readable in between. A
 * component destroyed on its own is freed at once.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace hexmoor::platform {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() {
    // This scene is kept outside scenes_, so replacing the active scene or clearing the list
    // leaves it alone. It takes handle 1 and the first active scene takes 2.
    ddolScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneHandle_++);
    ReplaceActiveScene("Untitled", 0);
}

void Engine::Reset() {
    routines_.Clear();
    // Objects go away root by root, so OnDisable and OnDestroy run and listeners unsubscribe.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        // The roots are gathered before the first is destroyed because OnDestroy may create
        // objects and so move objects_. Those newcomers are picked up by the next of at most eight
        // passes.
        std::vector<GameObject*> roots;
        for (auto& go : objects_)
            if (IsAlive(go.get()) && !go->transform()->parent()) roots.push_back(go.get());
        for (auto* root : roots) DestroyNow(root);
        Sweep(true);
    }
    updaters_.Clear();
    lateUpdaters_.Clear();
    fixedUpdaters_.Clear();
    pendingStart_.Clear();
    objects_.clear();
    deadSlots_.clear();
    objectHoles_ = 0;
    SceneManager::Get().CancelPending();
    for (auto& a : assets_) a->MarkDead();
    assets_.clear();
    pendingDestroy_.clear();
    deferredActivation_.clear();
    constructionDepth_ = 0;
    hooks_.clear();
    scenes_.clear();
    // The scene was freed by the clear above; with the pointer left set, ReplaceActiveScene would
    // read it.
    activeScene_ = nullptr;
    ReplaceActiveScene("Untitled", 0);
    physicsAccumulator_ = 0.0;
    paused_ = false;
    quitRequested_ = false;
    Time::Reset();
    AudioSystem::Get().Reset();
}

GameObject* Engine::CreateGameObject(const std::string& name, Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* go = owned.get();
    go->scene_ = scene ? scene : activeScene_;
    // The slot is the index that push_back is about to fill. DestroyNow hands it to Sweep, which
    // renumbers the slots when it compacts.
    go->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (constructing()) deferredActivation_.push_back(go);
    else go->RefreshActiveInHierarchy();
    return go;
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction() {
    if (constructionDepth_ == 0) return;
    if (--constructionDepth_ > 0) return;
    // The queue is moved out first, since an Awake may open a construction of its own and queue
    // more objects while this loop runs.
    auto deferred = std::move(deferredActivation_);
    deferredActivation_.clear();
    for (GameObject* go : deferred)
        if (IsAlive(go)) go->RefreshActiveInHierarchy();
}

std::vector<GameObject*> Engine::EndConstructionAsleep() {
    // Inside a nested construction this closes one level and returns nothing; the objects stay
    // queued for the outermost End.
    if (constructionDepth_ != 1) {
        EndConstruction();
        return {};
    }
    constructionDepth_ = 0;
    return std::exchange(deferredActivation_, {});
}

void Engine::AdoptAsleep(std::vector<GameObject*> objects) {
    if (!constructing()) {
        for (GameObject* go : objects)
            if (IsAlive(go)) go->RefreshActiveInHierarchy();
        return;
    }
    // Adopted objects go ahead of those already queued, so earlier parts wake first: adopting a
    // and b while c waits gives a, b, c.
    objects.insert(objects.end(), deferredActivation_.begin(), deferredActivation_.end());
    deferredActivation_ = std::move(objects);
}

void Engine::Destroy(Object* object, float delay) {
    if (!IsAlive(object)) return;
    // A negative delay counts as zero. At time 10 a delay of 2 falls due at 12; without a delay
    // the request is due in this frame's ProcessDestruction.
    pendingDestroy_.push_back({object, Time::time + std::max(0.0f, delay)});
    if (delay <= 0.0f) {
        // Requests with a delay leave this flag unset until DestroyNow runs.
        object->destroyRequested_ = true;
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            // The whole tree is on its way out.
            std::vector<GameObject*> stack{go};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->destroyRequested_ = true;
                for (auto* child : g->transform()->children()) stack.push_back(child->gameObject());
            }
        }
    }
}

// The callbacks run before this returns. A component or asset is also freed here, while a game
// object's memory stays until the next Sweep.
void Engine::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
    else if (auto* a = dynamic_cast<Asset*>(object)) UnloadAsset(a);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!IsAlive(object)) return;
    // The whole tree moves, not just the object given: ReplaceActiveScene selects roots by scene
    // and destroys everything below them, so a child moved alone would still go.
    Transform* root = object->transform();
    while (root->parent()) root = root->parent();
    std::vector<GameObject*> stack{root->gameObject()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = ddolScene_.get();
        for (auto* child : g->transform()->children()) stack.push_back(child->gameObject());
    }
}

GameObject* Engine::Find(const std::string& name) const {
    for (const auto& go : objects_)
        if (IsAlive(go.get()) && go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

void Engine::UnloadAsset(Asset* asset) {
    // The pointer is compared before it is read, so one that matches no listed asset does nothing.
    auto it = std::find_if(assets_.begin(), assets_.end(), [asset](const auto& a) { return a.get() == asset; });
    if (it == assets_.end()) return;
    (*it)->MarkDead();
    assets_.erase(it);
}

void Engine::UnloadUnusedAssets() {
    for (auto& a : assets_)
        if (!a->keepLoaded) a->MarkDead();
    std::erase_if(assets_, [](const auto& a) { return !IsAlive(a.get()); });
}

Scene* Engine::ReplaceActiveScene(const std::string& name, int buildIndex) {
    if (activeScene_) {
        Scene* old = activeScene_;
        // Roots are collected first because the callbacks in DestroyNow may add to objects_ and
        // invalidate its iterators.
        std::vector<GameObject*> roots;
        for (auto& go : objects_)
            if (IsAlive(go.get()) && go->scene() == old && !go->transform()->parent()) roots.push_back(go.get());
        for (auto* root : roots) DestroyNow(root);
        // Frees the dead objects before the scene that their scene_ points to.
        Sweep(true);
        old->loaded_ = false;
        std::erase_if(scenes_, [old](const auto& s) { return s.get() == old; });
    }
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    return activeScene_;
}

uint64_t Engine::AddHook(Phase phase, Hook hook) {
    uint64_t id = nextHookId_++;
    // The callable is shared with RunHooks' snapshot, so a hook that removes itself stays alive
    // until its call returns. Ids keep rising across Reset, so an old id cannot match a newer
    // hook.
    hooks_.push_back({id, phase, std::make_shared<const Hook>(std::move(hook))});
    return id;
}

void Engine::RemoveHook(uint64_t id) {
    std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

void Engine::RunHooks(Phase phase) {
    // Over a snapshot: hooks added or removed by a hook take effect at the next pass. The snapshot's
    // list is kept between frames; a pass run from inside a hook makes its own.
    std::vector<std::shared_ptr<const Hook>> nested;
    std::vector<std::shared_ptr<const Hook>>& due = runningHooks_ ? nested : dueHooks_;
    const bool outermost = !runningHooks_;
    runningHooks_ = true;
    due.clear();
    for (const auto& h : hooks_)
        if (h.phase == phase) due.push_back(h.hook);
    for (const auto& h : due) (*h)();
    // Drops the references now, so that a removed hook and its captures do not linger until the
    // next pass.
    due.clear();
    // If a nested pass cleared the flag, a second nested pass would reuse dueHooks_ while the
    // outer loop is still walking it.
    if (outermost) runningHooks_ = false;
}

// Walks by index and checks the current sizes again at each turn, since a callback may add objects
// or remove components and so invalidate iterators.
template <class F>
void Engine::ForEachLiveComponent(F f) {
    // Objects and components created during the pass wait for the next one.
    const size_t n = objects_.size();
    for (size_t i = 0; i < n && i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!IsAlive(go) || !go->activeInHierarchy()) continue;
        const size_t m = go->components().size();
        for (size_t j = 0; j < m && j < go->components().size(); ++j) {
            Component* c = go->components()[j].get();
            if (!c->enabled() || !c->awoken_ || !IsAlive(c) || !go->activeInHierarchy()) continue;
            f(c);
        }
    }
}

void Engine::Register(Component* c) {
    // Numbers only rise, which lets a pass tell components attached before it from those attached
    // during it. hooks_ must be filled in by now, as the next line reads it.
    c->attachOrder_ = nextAttachOrder_++;
    if (!(c->hooks_ & Component::kStart)) c->started_ = true;  // nothing to call before its first Update
}

void Engine::Relist(Component* c) {
    using C = Component;
    uint8_t want = 0;
    // A dead or disabled component wants no list, so calling this after MarkDead takes it off all
    // of them.
    if (c->enableCalled_ && IsAlive(c)) {
        want = c->hooks_ & (C::kUpdate | C::kLateUpdate | C::kFixedUpdate) & ~c->sleeping_;
        if ((c->hooks_ & C::kStart) && !c->started_) want |= C::kStart;
    }
    // The bits that differ are the lists to change. A newly enabled component with Update and
    // Start wants 1 + 8 = 9 and joins both lists; once started it wants 1, the difference is 8,
    // and it leaves pendingStart_ alone.
    const uint8_t change = want ^ c->listed_;
    if (!change) return;
    const std::pair<uint8_t, UpdateList*> lists[] = {
        {C::kUpdate, &updaters_}, {C::kLateUpdate, &lateUpdaters_}, {C::kFixedUpdate, &fixedUpdaters_},
        {C::kStart, &pendingStart_}};
    for (auto [bit, list] : lists) {
        if (!(change & bit)) continue;
        if (want & bit) list->Add(c, c->attachOrder_);
        else list->Remove(c, c->attachOrder_);
    }
    c->listed_ = want;
}

// Tested right before each call, because an earlier call in the same pass may have disabled,
// deactivated or destroyed the component.
bool Engine::Runs(const Component* c) {
    return c && c->enabled() && c->awoken_ && IsAlive(c) && c->gameObject()->activeInHierarchy();
}

// The limit is the next unassigned number: if that is 50, components up to 49 run and one attached
// meanwhile, numbered 50, waits.
template <class F>
void Engine::ForEachIn(UpdateList& list, F f) {
    // Components attached during the pass wait for the next one.
    list.ForEach(nextAttachOrder_, [&f](Component* c) {
        if (Runs(c)) f(c);
    });
}

void Engine::RunPhysicsStep() {
    Time::inFixedTimeStep = true;
    ForEachIn(fixedUpdaters_, [](Component* c) {
        // Physics comes before Start in the frame, so a component still waiting for Start gets no
        // FixedUpdate until a later frame.
        if (c->started_) c->FixedUpdate();
    });
    RunHooks(Phase::PhysicsStep);
    ++Time::physicsStepCount;
    // Routines resumed below run with the flag already off, unlike FixedUpdate and the physics
    // hooks.
    Time::inFixedTimeStep = false;
    routines_.ResumeAfterPhysicsStep();
}

void Engine::RunUpdates() {
    // Start runs once, before the first Update, for components enabled and active by then; the
    // others wait in the list.
    ForEachIn(pendingStart_, [this](Component* c) {
        if (!c->started_) {
            // Marked and delisted before the call, because Start may destroy its own component; c
            // must not be touched afterwards.
            c->started_ = true;
            Relist(c);
            c->Start();
        }
    });
    // This pass takes a fresh limit, so a component that has just started gets its first Update in
    // the same frame.
    ForEachIn(updaters_, [](Component* c) {
        if (c->started_) c->Update();
    });
}

void Engine::RunLateUpdates() {
    ForEachIn(lateUpdaters_, [](Component* c) {
        // A component enabled during Update with its Start still pending waits for the next frame.
        if (c->started_) c->LateUpdate();
    });
}

void Engine::Step(float realDeltaSeconds) {
    realDeltaSeconds = std::max(0.0f, realDeltaSeconds);
    Time::unscaledDeltaTime = realDeltaSeconds;
    Time::unscaledTime += realDeltaSeconds;
    // The cap applies before scaling, and unscaled time is not capped. With a maximum of 0.1 and a
    // scale of 0.5, a 0.3 second frame adds 0.3 to unscaledTime and 0.05 to time.
    Time::deltaTime = std::min(realDeltaSeconds, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunHooks(Phase::Input);

    physicsAccumulator_ += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    // Time left over carries to the next frame: with a step of 0.02, a deltaTime of 0.05 runs two
    // steps and keeps 0.01. The small tolerance stops rounding from delaying a step that is due,
    // and a zero step would otherwise loop forever.
    while (step > 0 && physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        Time::fixedTime += step;
        RunPhysicsStep();
    }

    RunUpdates();
    routines_.ResumeAfterUpdate();
    RunHooks(Phase::Tweens);
    RunLateUpdates();
    RunHooks(Phase::Render);
    // Objects due to go last through Render and are gone before the EndOfFrame hooks. Scene loads
    // follow at the very end, outside the update and hook passes.
    ProcessDestruction();
    Sweep();
    RunHooks(Phase::EndOfFrame);
    SceneManager::Get().ProcessEndOfFrame();
}

void Engine::ProcessDestruction() {
    // Destroy requests made by OnDestroy handlers are handled in the same pass.
    for (int guard = 0; guard < 16 && !pendingDestroy_.empty(); ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (const auto& p : pendingDestroy_) (p.at <= Time::time + 1e-9 ? due : later).push_back(p);
        // Put back before any callback runs, so that requests made by handlers join this list and
        // are seen by the next round. After 16 rounds the rest wait for the next frame.
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        // One object asked to go twice is destroyed once: a component is freed by its first pass.
        std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.object < b.object; });
        due.erase(std::unique(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.object == b.object; }),
                  due.end());
        for (const auto& p : due) {
            // An object may have died with its parent's tree earlier in this loop; its memory
            // remains until Sweep, so it can still be asked.
            if (!IsAlive(p.object)) continue;
            if (auto* go = dynamic_cast<GameObject*>(p.object)) DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(p.object)) DestroyComponentNow(c);
            else if (auto* a = dynamic_cast<Asset*>(p.object)) UnloadAsset(a);
        }
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (!IsAlive(c)) return;
    GameObject* go = c->gameObject();
    routines_.StopAll(c);
    if (c->enableCalled_) {
        // Cleared before OnDisable, so a handler that disables the component again does not
        // trigger a second call.
        c->SetEnableCalled(false);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->MarkDead();
    // Must come before the component is freed below, or the per-frame lists would keep a dangling
    // pointer.
    Relist(c);
    if (c->watchesPlacement_) --go->placementWatchers_;
    go->transform()->TellParent();  // a layout of its parent may have read it (a child's rectangle)
    // A later destroy request must not reach the freed component.
    std::erase_if(pendingDestroy_, [c](const PendingDestroy& p) { return p.object == c; });
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component; c is invalid from here on.
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject* root) {
    if (!IsAlive(root)) return;
    // Collect the tree, children after parents.
    std::vector<GameObject*> tree{root};
    // Indexing is needed because the loop appends to the vector it walks.
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* child : tree[i]->transform()->children()) tree.push_back(child->gameObject());
    for (auto* g : tree) g->destroyRequested_ = true;
    if (root->activeInHierarchy()) root->Deactivate();
    // OnDestroy runs across the whole tree before anything is marked dead, so a handler can still
    // reach its parents, children and sibling components as live objects.
    for (auto* g : tree)
        for (auto& c : g->components_) {
            routines_.StopAll(c.get());
            if (c->awoken_ && IsAlive(c.get())) c->OnDestroy();
        }
    // The parent is told while the link to it still exists; the lines below cut it. Links inside
    // the tree stay.
    root->transform()->TellParent();
    if (auto* p = root->transform()->parent()) std::erase(p->children_, root->transform());
    root->transform()->parent_ = nullptr;
    for (auto* g : tree) {
        for (auto& c : g->components_) {
            c->MarkDead();
            Relist(c.get());
        }
        g->MarkDead();
        // Memory is not released here; the slot tells Sweep where to find the object.
        deadSlots_.push_back(g->slot_);
    }
}

void Engine::Sweep(bool compact) {
    // Delayed destroy requests of objects about to be freed go with them.
    if (!deadSlots_.empty())
        std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !IsAlive(p.object); });
    // The purge above has to come first: once these objects are freed, IsAlive would read released
    // memory. Emptied slots stay as null holes, so the other objects keep their indices.
    for (size_t slot : deadSlots_) {
        if (slot >= objects_.size() || !objects_[slot] || IsAlive(objects_[slot].get())) continue;
        objects_[slot].reset();
        ++objectHoles_;
    }
    deadSlots_.clear();
    for (UpdateList* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_, &pendingStart_}) list->Compact();
    // Closing up waits until half the slots are holes: with 10 slots, 4 holes stay and 5 are
    // removed.
    if (objectHoles_ == 0 || (!compact && objectHoles_ * 2 < objects_.size())) return;
    std::erase(objects_, nullptr);
    // Erasing shifted the objects, and a stale slot_ would send a later sweep to the wrong entry.
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    objectHoles_ = 0;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
    // Further calls do nothing until ClearQuitRequest or Reset clears the flag.
    if (quitRequested_) return;
    ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
    quitRequested_ = true;
}

}  // namespace hexmoor::platform

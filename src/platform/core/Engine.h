#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/UpdateList.h"

namespace hexmoor::platform {

// The runtime that owns scene objects, assets, scenes and time, and runs the frame loop:
// input -> physics steps (FixedUpdate, physics hooks, routines waiting for the step) -> Start/Update
// -> frame and time routines -> tweens -> LateUpdate -> render -> end-of-frame destruction and scene loads.
class Engine {
public:
    enum class Phase { Input, PhysicsStep, Tweens, Render, EndOfFrame };
    using Hook = std::function<void()>;

    static Engine& Get();
    // Destroys every object, asset and scene and resets time: a fresh process, for tests.
    void Reset();

    // Scene objects.
    GameObject* CreateGameObject(const std::string& name, Scene* scene = nullptr);
    // Deferred to the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    // While building a tree of objects, Awake and OnEnable wait until the outermost End.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }
    // A construction spread over frames: EndAsleep closes the outermost one and hands back the objects
    // it built, still asleep (so objects made between its parts wake as usual); a later construction
    // takes them back with AdoptAsleep, and its End wakes them all.
    std::vector<GameObject*> EndConstructionAsleep();
    void AdoptAsleep(std::vector<GameObject*> objects);

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (!IsAlive(go.get()) || (!includeInactive && !go->activeInHierarchy())) continue;
            for (const auto& c : go->components())
                if (IsAlive(c.get()))
                    if (T* t = ComponentCast::To<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects_) {
            if (!IsAlive(go.get()) || (!includeInactive && !go->activeInHierarchy())) continue;
            for (const auto& c : go->components())
                if (IsAlive(c.get()))
                    if (T* t = ComponentCast::To<T>(c.get())) return t;
        }
        return nullptr;
    }
    // Every loaded object of the type: assets, inactive scene objects included.
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const {
        std::vector<T*> out;
        for (const auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get()); t && IsAlive(a.get())) out.push_back(t);
        if constexpr (std::is_base_of_v<Component, T> || !std::is_base_of_v<Asset, T>) {
            for (T* t : FindObjectsOfType<T>(true)) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;  // first active object of that name
    // In creation order; an object destroyed this frame or earlier may read as none.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Assets.
    template <class T, class... A>
    T* CreateAsset(const std::string& name, A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        owned->name = name;
        T* raw = owned.get();
        assets_.push_back(std::move(owned));
        return raw;
    }
    void UnloadAsset(Asset* asset);
    // Unloads every asset not flagged keepLoaded.
    void UnloadUnusedAssets();
    const std::vector<std::unique_ptr<Asset>>& assets() const { return assets_; }

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    Scene* dontDestroyOnLoadScene() const { return ddolScene_.get(); }
    // Replaces the active scene: destroys its objects at once, except those that survive loads.
    Scene* ReplaceActiveScene(const std::string& name, int buildIndex);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // Frame loop.
    void Step(float realDeltaSeconds);
    RoutineScheduler& routines() { return routines_; }
    uint64_t AddHook(Phase phase, Hook hook);
    void RemoveHook(uint64_t id);
    // False once the hook was removed or Reset dropped every hook.
    bool HasHook(uint64_t id) const {
        for (const auto& h : hooks_)
            if (h.id == id) return true;
        return false;
    }

    // Application state.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // Called when a component is attached.
    void Register(Component* component);
    // Puts the component on the per-frame lists it belongs on now, and takes it off the others:
    // those of the hooks it overrides and has not switched off, while enabled and active.
    void Relist(Component* component);
    // Components on each per-frame list (for benchmarks and tests).
    size_t updatingCount() const { return updaters_.size(); }
    size_t lateUpdatingCount() const { return lateUpdaters_.size(); }

private:
    Engine();
    void RunHooks(Phase phase);
    void RunPhysicsStep();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestruction();
    // Frees the objects destroyed since the last sweep; their slots close up once they are many
    // (or at once with `compact`).
    void Sweep(bool compact = false);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    template <class F>
    void ForEachLiveComponent(F f);
    template <class F>
    void ForEachIn(UpdateList& list, F f);
    static bool Runs(const Component* c);

    // In creation order; each object knows its slot, so destruction frees it without a search.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<size_t> deadSlots_;
    size_t objectHoles_ = 0;
    // Components by the per-frame hooks they override, only while enabled, active and not switched
    // off, in attachment order: a frame costs what runs, not what exists.
    UpdateList updaters_, lateUpdaters_, fixedUpdaters_, pendingStart_;
    uint64_t nextAttachOrder_ = 1;
    std::vector<std::unique_ptr<Asset>> assets_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> ddolScene_;
    Scene* activeScene_ = nullptr;
    uint64_t nextSceneHandle_ = 1;

    struct PendingDestroy {
        Object* object;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    int constructionDepth_ = 0;
    std::vector<GameObject*> deferredActivation_;

    struct HookEntry {
        uint64_t id;
        Phase phase;
        std::shared_ptr<const Hook> hook;
    };
    std::vector<HookEntry> hooks_;
    std::vector<std::shared_ptr<const Hook>> dueHooks_;
    bool runningHooks_ = false;
    uint64_t nextHookId_ = 1;
    RoutineScheduler routines_;
    double physicsAccumulator_ = 0.0;
    bool paused_ = false;
    bool quitRequested_ = false;
};

// Shorthands in the engine's own style.
inline void Destroy(Object* object, float delay = 0.0f) { Engine::Get().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) { return Engine::Get().FindObjectOfType<T>(includeInactive); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) { return Engine::Get().FindObjectsOfType<T>(includeInactive); }

}  // namespace hexmoor::platform

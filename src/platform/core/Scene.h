#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hexmoor::platform {

class GameObject;

// A loaded scene: a name, a build index and the objects that belong to it.
class Scene {
public:
    Scene(std::string name, int buildIndex, uint64_t handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    uint64_t handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    int buildIndex_;
    uint64_t handle_;
    bool loaded_ = true;
};

}  // namespace hexmoor::platform

/*
 * Scene holds one scene's name, handle and load state and owns its root objects, which Engine and
 * GameObject change as friends.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// One loaded copy of a scene.
class Scene {
public:
    const std::string& Name() const { return name; }
    int Handle() const { return handle; }
    // Turns false as soon as an unload is requested, though the objects stay until it is carried
    // out.
    bool IsLoaded() const { return loaded && !unloading; }
    bool IsUnloading() const { return unloading; }
    bool IsPersistent() const { return persistent; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t RootCount() const { return roots.size(); }

private:
    friend class Engine;
    friend class GameObject;
    std::string name;
    int handle = 0;
    bool loaded = false;
    bool unloading = false;
    bool persistent = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine

// Loading and the scene registry.
#include "engine/core/SceneLoader.h"

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NamedObject.h"

namespace engine {

class GameObject;

// A loaded scene: a named set of root objects. Reads as not loaded (and handles to it null) once
// unloaded.
class Scene : public NamedObject {
public:
    Scene(std::string path, int buildIndex);
    ~Scene() override;

    // The path after the last "/" and before the last ".".
    static std::string NameFromPath(const std::string& path);

    const std::string& Path() const { return path; }
    int BuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }
    int RootCount() const { return static_cast<int>(roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string path;
    int buildIndex;
    bool loaded = false;
    bool unloading = false;
    // A deque: ending every root first to last (a scene's unload, the engine's shutdown) takes each from the
    // front, which a vector would make quadratic.
    std::deque<std::unique_ptr<GameObject>> roots;
};

} // namespace engine

/*
 * Derives a scene's name from its path and lists its root objects as plain pointers, while the
 * scene keeps ownership.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string path, int buildIndex)
    : NamedObject(NameFromPath(path)), path(std::move(path)), buildIndex(buildIndex) {}

Scene::~Scene() = default;

std::string Scene::NameFromPath(const std::string& path) {
    // The folder part is cut first, so a dot in a folder name does not count:
    // "a.b/Level.one.unity" becomes "Level.one.unity", then "Level.one".
    size_t slash = path.find_last_of('/');
    std::string tail = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = tail.find_last_of('.');
    return dot == std::string::npos ? tail : tail.substr(0, dot);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots)
        out.push_back(r.get());
    return out;
}

} // namespace engine

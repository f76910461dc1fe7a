#pragma once

#include <string>
#include <utility>

namespace templ {

// Names one scene of the build by its path; as a string it gives that path.
class SceneReference {
public:
    SceneReference() = default;
    SceneReference(std::string path) : path(std::move(path)) {}

    const std::string& Path() const { return path; }
    bool Empty() const { return path.empty(); }
    operator const std::string&() const { return path; }
    bool operator==(const SceneReference&) const = default;

private:
    std::string path;
};

} // namespace templ

#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/ui/Texture.h"

namespace engine {

// Property values by Shader::PropertyToID id, and enabled keywords: the store a material and the global
// shader state share. A colour and a vector of the same property are one slot, as the GPU sees them.
// Values never set read 0, (0, 0, 0, 0) or null.
struct ShaderProperties {
    std::unordered_map<int, float> floats;
    std::unordered_map<int, glm::vec4> vectors;
    std::unordered_map<int, Ref<Texture>> textures;
    std::set<std::string, std::less<>> keywords;

    float Float(int id) const;
    glm::vec4 Vector(int id) const;
    Texture* TextureAt(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
};

} // namespace engine

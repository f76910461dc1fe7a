/*
 * Lookups by id and keyword switches over plain containers. Reads go through find rather than
 * operator[], so asking for an unset id returns the default without adding an entry.
 */
#include "engine/render/ShaderProperties.h"

namespace engine {

float ShaderProperties::Float(int id) const {
    auto it = floats.find(id);
    return it == floats.end() ? 0.0f : it->second;
}

glm::vec4 ShaderProperties::Vector(int id) const {
    auto it = vectors.find(id);
    return it == vectors.end() ? glm::vec4(0.0f) : it->second;
}

Texture* ShaderProperties::TextureAt(int id) const {
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second.Get();
}

// Enabling is not counted: a keyword enabled twice is held once, and a single DisableKeyword turns
// it off.
void ShaderProperties::EnableKeyword(std::string_view keyword) {
    keywords.emplace(keyword);
}

void ShaderProperties::DisableKeyword(std::string_view keyword) {
    // Erasing by a string_view key needs the lookup first (heterogeneous erase is C++23).
    auto it = keywords.find(keyword);
    if (it != keywords.end()) keywords.erase(it);
}

bool ShaderProperties::IsKeywordEnabled(std::string_view keyword) const {
    return keywords.find(keyword) != keywords.end();
}

} // namespace engine

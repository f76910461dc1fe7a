#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/NamedObject.h"
#include "engine/render/ShaderProperties.h"
#include "engine/ui/Texture.h"

namespace engine {

// A shader name with property values and keywords, as recorded state for a later view.
//
// Properties are set by name or by Shader::PropertyToID id. A colour and a vector of the same name are one
// value (a colour is its r, g, b, a). Reading a property that was never set gives 0, (0, 0, 0, 0) or null;
// HasProperty tells them apart. A new material has "_Color" white. Colour channels are not clamped (HDR
// values such as 255 are kept as given).
//
// Copying a material (what a renderer does for its own instance) copies every property and keyword into a
// new object with its own id; the copy is named after the original plus " (Instance)" by Renderer.
class Material : public NamedObject {
public:
    explicit Material(std::string name = "Material", std::string shaderName = "Standard");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    const std::string& ShaderName() const { return shaderName; }
    void SetShaderName(std::string value) { shaderName = std::move(value); }

    // "_Color".
    Color GetColor() const;
    void SetColor(const Color& value);
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value);

    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

    glm::vec4 GetVector(std::string_view name) const;
    glm::vec4 GetVector(int id) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetVector(int id, const glm::vec4& value);

    // "_MainTex".
    Texture* MainTexture() const;
    void SetMainTexture(Texture* value);
    Texture* GetTexture(std::string_view name) const;
    Texture* GetTexture(int id) const;
    void SetTexture(std::string_view name, Texture* value);
    void SetTexture(int id, Texture* value);
    // Offset and scale of a texture property ("_MainTex" and the like); default offset 0, scale 1.
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& value);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& value);

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted by name.
    std::vector<std::string> ShaderKeywords() const {
        return {properties.keywords.begin(), properties.keywords.end()};
    }

    // -1: the shader's own queue.
    int RenderQueue() const { return renderQueue; }
    void SetRenderQueue(int value) { renderQueue = value; }

    // Takes every property and keyword of the other material (the shader name stays).
    void CopyPropertiesFrom(const Material& other);

    // Everything set, by property id, for a view that draws the material.
    const std::unordered_map<int, float>& Floats() const { return properties.floats; }
    const std::unordered_map<int, glm::vec4>& Vectors() const { return properties.vectors; }
    const std::unordered_map<int, Ref<Texture>>& Textures() const { return properties.textures; }

private:
    std::string shaderName;
    ShaderProperties properties;
    std::unordered_map<int, glm::vec4> textureTransforms; // offset xy, scale zw
    int renderQueue = -1;
};

} // namespace engine

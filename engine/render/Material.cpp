/*
 * Keeps a material's values in maps keyed by property id. The overloads that take a name turn it
 * into an id with Shader::PropertyToID and mostly forward to the id overloads, which work on the
 * shared ShaderProperties; colours pass through its vector map. Texture offset and scale live
 * apart, packed into one vector per texture id.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

namespace {
// The id is looked up on the first call and then kept, so it does not depend on the order in which
// static objects are initialised.
int ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
} // namespace

Material::Material(std::string name, std::string shaderName)
    : NamedObject(std::move(name)), shaderName(std::move(shaderName)) {
    // Gives a new material white instead of the zeros of an unset vector, and makes HasProperty
    // true for "_Color" from the start.
    properties.vectors[ColorId()] = Color::White.ToVec4();
}

Color Material::GetColor() const {
    return GetColor(ColorId());
}
void Material::SetColor(const Color& value) {
    SetColor(ColorId(), value);
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
// Reads the vector map, so a value written by SetVector under the same id comes back as a colour.
Color Material::GetColor(int id) const {
    return Color(GetVector(id));
}
void Material::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void Material::SetColor(int id, const Color& value) {
    properties.vectors[id] = value.ToVec4();
}

float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float Material::GetFloat(int id) const {
    return properties.Float(id);
}
void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void Material::SetFloat(int id, float value) {
    properties.floats[id] = value;
}

glm::vec4 Material::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
glm::vec4 Material::GetVector(int id) const {
    return properties.Vector(id);
}
void Material::SetVector(std::string_view name, const glm::vec4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
void Material::SetVector(int id, const glm::vec4& value) {
    properties.vectors[id] = value;
}

Texture* Material::MainTexture() const {
    return GetTexture(MainTexId());
}
void Material::SetMainTexture(Texture* value) {
    SetTexture(MainTexId(), value);
}
Texture* Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
Texture* Material::GetTexture(int id) const {
    return properties.TextureAt(id);
}
void Material::SetTexture(std::string_view name, Texture* value) {
    SetTexture(Shader::PropertyToID(name), value);
}
// Setting null still leaves an entry, so HasProperty stays true for the id afterwards.
void Material::SetTexture(int id, Texture* value) {
    properties.textures[id] = value;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    // Looks up without inserting, because an entry made by a mere read would turn HasProperty
    // true.
    auto it = textureTransforms.find(Shader::PropertyToID(name));
    return it == textureTransforms.end() ? glm::vec2(0.0f) : glm::vec2(it->second.x, it->second.y);
}
void Material::SetTextureOffset(std::string_view name, const glm::vec2& value) {
    // Inserts offset 0 and scale 1 only when the texture has no entry, so an earlier scale
    // survives: scale (2, 2) followed by offset (0.5, 0) is stored as (0.5, 0, 2, 2).
    auto [it, made] = textureTransforms.try_emplace(Shader::PropertyToID(name), 0.0f, 0.0f, 1.0f, 1.0f);
    it->second.x = value.x;
    it->second.y = value.y;
}
glm::vec2 Material::GetTextureScale(std::string_view name) const {
    auto it = textureTransforms.find(Shader::PropertyToID(name));
    return it == textureTransforms.end() ? glm::vec2(1.0f) : glm::vec2(it->second.z, it->second.w);
}
void Material::SetTextureScale(std::string_view name, const glm::vec2& value) {
    // The same defaults keep the offset at 0 when the scale is set first: (2, 3) is stored as (0,
    // 0, 2, 3).
    auto [it, made] = textureTransforms.try_emplace(Shader::PropertyToID(name), 0.0f, 0.0f, 1.0f, 1.0f);
    it->second.z = value.x;
    it->second.w = value.y;
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}
bool Material::HasProperty(int id) const {
    // A texture offset or scale alone is enough to count as set; keywords are not looked at.
    return properties.floats.count(id) > 0 || properties.vectors.count(id) > 0 ||
           properties.textures.count(id) > 0 || textureTransforms.count(id) > 0;
}

void Material::EnableKeyword(std::string_view keyword) {
    properties.EnableKeyword(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
    properties.DisableKeyword(keyword);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return properties.IsKeywordEnabled(keyword);
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Replaces instead of merging: a property or keyword set only on this material is gone
    // afterwards.
    properties = other.properties;
    textureTransforms = other.textureTransforms;
    renderQueue = other.renderQueue;
}

} // namespace engine

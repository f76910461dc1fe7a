/*
 * Joins a process-wide table of property names with a per-engine store of global values and
 * keywords. Overloads that take a name turn it into an id through PropertyToID and pass it to the
 * id overload, which reads or writes the store of the current engine. Ids therefore stay valid
 * when the engine changes, while the values behind them do not carry over.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/render/ShaderProperties.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

struct PropertyTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names; // stable addresses for PropertyName
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

// Two bases: one lets the engine hold it as a subsystem, the other supplies the same storage and
// lookups that materials use.
struct ShaderGlobals : EngineSubsystem, ShaderProperties {};

ShaderGlobals& Globals() {
    return Engine::Current().Get<ShaderGlobals>();
}

} // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.ids.find(std::string(name));
    if (it != table.ids.end()) return it->second;
    // Ids start at 1 and follow the order of first use: the first name is stored at names[0] and
    // gets id 1, the second gets 2. Names are never removed, so the size cannot repeat an id.
    int id = static_cast<int>(table.names.size()) + 1;
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

// The returned reference is used after the lock is released. That holds because appending to a
// deque leaves references to its elements valid and no name is erased or changed.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    if (id < 1 || id > static_cast<int>(table.names.size())) return none;
    return table.names[static_cast<size_t>(id - 1)];
}

void Shader::EnableKeyword(std::string_view keyword) {
    Globals().EnableKeyword(keyword);
}

void Shader::DisableKeyword(std::string_view keyword) {
    Globals().DisableKeyword(keyword);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return Globals().IsKeywordEnabled(keyword);
}

// Returns a copy, so later keyword changes do not affect it; the order comes from the std::set.
std::vector<std::string> Shader::EnabledGlobalKeywords() {
    auto& k = Globals().keywords;
    return {k.begin(), k.end()};
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    SetGlobalFloat(PropertyToID(name), value);
}
void Shader::SetGlobalFloat(int id, float value) {
    Globals().floats[id] = value;
}
// Even a read registers an unknown name, which then keeps its id for the rest of the process.
float Shader::GetGlobalFloat(std::string_view name) {
    return GetGlobalFloat(PropertyToID(name));
}
float Shader::GetGlobalFloat(int id) {
    return Globals().Float(id);
}

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) {
    SetGlobalVector(PropertyToID(name), value);
}
void Shader::SetGlobalVector(int id, const glm::vec4& value) {
    Globals().vectors[id] = value;
}
glm::vec4 Shader::GetGlobalVector(std::string_view name) {
    return GetGlobalVector(PropertyToID(name));
}
glm::vec4 Shader::GetGlobalVector(int id) {
    return Globals().Vector(id);
}

// Stored in the vector slot of the same id, so setting a colour replaces a vector of that name and
// either getter sees it.
void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    SetGlobalVector(name, value.ToVec4());
}
void Shader::SetGlobalColor(int id, const Color& value) {
    SetGlobalVector(id, value.ToVec4());
}
Color Shader::GetGlobalColor(std::string_view name) {
    return Color(GetGlobalVector(name));
}
Color Shader::GetGlobalColor(int id) {
    return Color(GetGlobalVector(id));
}

void Shader::SetGlobalTexture(std::string_view name, Texture* value) {
    SetGlobalTexture(PropertyToID(name), value);
}
void Shader::SetGlobalTexture(int id, Texture* value) {
    Globals().textures[id] = value;
}
Texture* Shader::GetGlobalTexture(std::string_view name) {
    return GetGlobalTexture(PropertyToID(name));
}
Texture* Shader::GetGlobalTexture(int id) {
    return Globals().TextureAt(id);
}

} // namespace engine

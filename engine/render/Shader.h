#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Texture;

// Shader property ids and the global shader state.
//
// PropertyToID gives every property name a process-wide id (the same name always gives the same id), for
// code that looks its names up once. The global keywords and values belong to the current engine: a new
// engine starts with none. Reading a global that was never set gives zero (or black, or null).
class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id never handed out.
    static const std::string& PropertyName(int id);

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    // Sorted by name.
    static std::vector<std::string> EnabledGlobalKeywords();

    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(std::string_view name);
    static float GetGlobalFloat(int id);
    static void SetGlobalInt(std::string_view name, int value) {
        SetGlobalFloat(name, static_cast<float>(value));
    }
    static int GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }
    static void SetGlobalVector(std::string_view name, const glm::vec4& value);
    static void SetGlobalVector(int id, const glm::vec4& value);
    static glm::vec4 GetGlobalVector(std::string_view name);
    static glm::vec4 GetGlobalVector(int id);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static void SetGlobalColor(int id, const Color& value);
    static Color GetGlobalColor(std::string_view name);
    static Color GetGlobalColor(int id);
    static void SetGlobalTexture(std::string_view name, Texture* value);
    static void SetGlobalTexture(int id, Texture* value);
    static Texture* GetGlobalTexture(std::string_view name);
    static Texture* GetGlobalTexture(int id);
};

} // namespace engine

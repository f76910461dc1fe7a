#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/NamedObject.h"
#include "template/levels/BaseLevel.h"
#include "template/levels/LevelSet.h"
#include "template/levels/LevelSetData.h"

namespace templ {

// Builds the active level set from a level-set text: a JSON array of objects whose "id" member names a
// level of the pool, in play order. Whatever the text yields no level from ends in the fallback set,
// with a log line saying why.
class DynamicLevelSetup : public engine::NamedObject {
public:
    // One entry of the level-set text.
    struct IDContainer {
        std::string id;
    };

    DynamicLevelSetup() = default;
    explicit DynamicLevelSetup(std::string name) : engine::NamedObject(std::move(name)) {}

    // The generated set when it holds a level, else the fallback's data. Every read builds the set
    // again, with its log lines. Null (with an error) when the fallback is needed and missing.
    LevelSetData* LevelSet();
    void SetLevelSetupJson(std::string text) { levelSetupJson = std::move(text); }
    // Editor check of the pool, and what the editor says when it fails.
    static constexpr const char* LevelPoolMessage = "You need to populate the level pool first!";
    static bool ValidFoundList(const std::vector<engine::Ref<BaseLevel>>* list) {
        return list && !list->empty();
    }
    // The hand-written reader kept beside the JSON reader: braces, brackets, quotes and white space
    // removed, pieces split at commas and colons, "id" pieces kept. Nothing else calls it.
    static std::optional<std::vector<IDContainer>> Deserialize(const std::string& input);

    std::string levelSetupJson;
    engine::Ref<templ::LevelSet> fallbackList;
    bool forceFallbackList = false;
    // Editor tooling data; nothing reads it at run time.
    std::string saveName;
    std::string fileToLoad;
    std::string jsonFolder;
    std::vector<std::string> levelFolders;
    bool readOnly = true;
    std::vector<engine::Ref<BaseLevel>> levelPool;

private:
    std::unordered_map<std::string, engine::Ref<BaseLevel>>* LevelDictionary();
    void GenerateDictionary();
    void GenerateLevelSet();

    std::unique_ptr<LevelSetData> generatedLevelSet;
    std::unordered_map<std::string, engine::Ref<BaseLevel>> levelDictionary;
};

} // namespace templ

/*
 * Turns the level-set text into a playable set in stages. ReadEntries parses strictly and throws,
 * and GenerateLevelSet catches that, matches the ids against a dictionary of the pool and fills
 * the generated set. Failure is passed on as an empty generated set, which LevelSet answers with
 * the fallback. The dictionary is kept after its first build, while the generated set is one
 * object refilled on every read, so a pointer from an earlier read sees the new contents.
 */
#include "template/levels/DynamicLevelSetup.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace templ {

namespace {

// Reads the text as a list of entries. Anything but an array of objects whose "id" is a string (or
// missing or null, read as "") is rejected like text that is not JSON at all.
std::vector<DynamicLevelSetup::IDContainer> ReadEntries(const std::string& text) {
    // Malformed text throws here. The library's parse and type errors share one base class, so a
    // single catch in GenerateLevelSet handles both.
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_array())
        throw nlohmann::json::type_error::create(
            302, "level set must be an array, not " + std::string(document.type_name()), &document);
    std::vector<DynamicLevelSetup::IDContainer> entries;
    for (const auto& item : document) {
        if (!item.is_object())
            throw nlohmann::json::type_error::create(
                302, "level set entry must be an object, not " + std::string(item.type_name()), &item);
        DynamicLevelSetup::IDContainer entry;
        auto id = item.find("id");
        // An entry without an id is still kept, so [{}] counts as one entry and ends in the "no
        // levels" warning, not in the empty-list error.
        if (id != item.end() && !id->is_null()) {
            if (!id->is_string())
                throw nlohmann::json::type_error::create(
                    302, "level id must be a string, not " + std::string(id->type_name()), &*id);
            entry.id = id->get<std::string>();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

LevelSetData* DynamicLevelSetup::LevelSet() {
    if (!forceFallbackList) {
        GenerateLevelSet();
        if (!generatedLevelSet->levels.empty()) return generatedLevelSet.get();
    }
    if (!fallbackList) {
        engine::Log::Error("Fallback level set is missing on " + Name() + "!");
        return nullptr;
    }
    return &fallbackList->Data();
}

std::unordered_map<std::string, engine::Ref<BaseLevel>>* DynamicLevelSetup::LevelDictionary() {
    // Null means the pool has no slots at all. A pool of unset slots gives an empty dictionary
    // instead, and then no id matches.
    if (levelPool.empty()) return nullptr;
    if (levelDictionary.empty()) GenerateDictionary();
    return &levelDictionary;
}

// Unset slots are passed over, and emplace keeps the first level when two share an id.
void DynamicLevelSetup::GenerateDictionary() {
    levelDictionary.clear();
    for (const auto& level : levelPool)
        if (level) levelDictionary.emplace(level->id, level);
}

void DynamicLevelSetup::GenerateLevelSet() {
    if (!generatedLevelSet) generatedLevelSet = std::make_unique<LevelSetData>();
    // Emptied before any check, so that each early return below leaves an empty set and thereby
    // selects the fallback.
    generatedLevelSet->ClearLevels();
    auto* dictionary = LevelDictionary();
    if (!dictionary) {
        engine::Log::Warning("Level dictionary is empty. Using Fallback level list.");
        return;
    }
    if (levelSetupJson.empty()) {
        engine::Log::Warning("Level json is null or empty! Using Fallback level list.");
        return;
    }
    std::vector<IDContainer> entries;
    try {
        entries = ReadEntries(levelSetupJson);
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(error.what());
        engine::Log::Error(
            "Specified string is not a valid JSON string that defines a level set, switching to "
            "fallback level set.");
        return;
    }
    if (entries.empty()) {
        engine::Log::Error("Deserialized list is empty, switching to fallback level set.");
        return;
    }
    std::vector<std::string> used;
    for (const auto& entry : entries) {
        // A repeated id counts once, at its first position. The list is searched in order instead
        // of using a set because it also supplies the play order for the name below.
        if (std::find(used.begin(), used.end(), entry.id) != used.end()) continue;
        auto found = dictionary->find(entry.id);
        if (found == dictionary->end() || !found->second || entry.id.empty()) continue;
        generatedLevelSet->AddLevel(found->second.Get());
        used.push_back(entry.id);
    }
    // The name lists only the levels taken: entries a, b, a, x with a pool of a and b give
    // "generated_a-b".
    std::string id = "generated_";
    for (std::size_t i = 0; i < used.size(); ++i)
        id += (i ? "-" : "") + used[i];
    generatedLevelSet->SetID(id);
    if (generatedLevelSet->levels.empty())
        engine::Log::Warning("There are no levels with IDs that matches the JSON definition. Switching to "
                             "fallback level set.");
}

std::optional<std::vector<DynamicLevelSetup::IDContainer>>
DynamicLevelSetup::Deserialize(const std::string& input) {
    if (input.empty()) return std::nullopt;
    std::string rest;
    // Stripping turns [{"id":"a"},{"id":"b"}] into id:a,id:b. It also reaches inside values, so
    // "my level" becomes "mylevel". The cast is needed because isspace is undefined for negative
    // char values.
    for (char c : input)
        if (c != '{' && c != '}' && c != '[' && c != ']' && c != '"' &&
            !std::isspace(static_cast<unsigned char>(c)))
            rest += c;
    if (rest.empty()) return std::nullopt;
    auto split = [](const std::string& text, char at) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Runs one step past the end so that the last part is stored too; "a," gives "a" and an
        // empty part.
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == at) {
                parts.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        return parts;
    };
    std::vector<IDContainer> entries;
    for (const auto& piece : split(rest, ',')) {
        auto parts = split(piece, ':');
        // A value that itself holds a colon splits into three parts and is dropped.
        if (parts.size() == 2 && parts[0] == "id") entries.push_back({parts[1]});
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

} // namespace templ

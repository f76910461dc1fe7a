/*
 * Holds a level set's id and its levels in playing order, with plain accessors over public fields.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "template/levels/BaseLevel.h"

namespace templ {

// An ordered list of levels under an id.
class LevelSetData {
public:
    const std::string& ID() const { return id; }
    const std::vector<engine::Ref<BaseLevel>>& Levels() const { return levels; }
    void SetID(std::string newID) { id = std::move(newID); }
    // Appends without checks: duplicates stay, and a null level becomes an empty entry, which
    // LevelService skips.
    void AddLevel(BaseLevel* level) { levels.emplace_back(level); }
    void ClearLevels() { levels.clear(); }

    std::string id;
    std::vector<engine::Ref<BaseLevel>> levels;
};

} // namespace templ

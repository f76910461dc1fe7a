/*
 * Wraps a LevelSetData in a named asset and forwards reads and edits to it, so the id and levels
 * have a single home.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/NamedObject.h"
#include "template/levels/LevelSetData.h"

namespace templ {

// A level set asset.
class LevelSet : public engine::NamedObject {
public:
    LevelSet() = default;
    explicit LevelSet(std::string name) : engine::NamedObject(std::move(name)) {}

    // The reference points into this asset and must not be kept after the asset is gone.
    LevelSetData& Data() { return data; }
    const LevelSetData& Data() const { return data; }
    const std::string& ID() const { return data.id; }
    const std::vector<engine::Ref<BaseLevel>>& Levels() const { return data.levels; }
    void AddLevel(BaseLevel* level) { data.AddLevel(level); }
    void ClearLevels() { data.ClearLevels(); }

    LevelSetData data;
};

} // namespace templ

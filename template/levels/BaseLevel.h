#pragma once

#include <string>
#include <utility>

#include "engine/core/NamedObject.h"
#include "template/levels/ILevel.h"

namespace templ {

// A level asset: its unique id (named by level-set texts and reported with every start and end) and
// whether it may be played again once the level set has been played through.
class BaseLevel : public engine::NamedObject, public ILevel {
public:
    BaseLevel() = default;
    explicit BaseLevel(std::string id, bool canRepeat = false)
        : engine::NamedObject(id), id(std::move(id)), canRepeat(canRepeat) {}

    const std::string& ID() const override { return id; }
    bool CanRepeat() const override { return canRepeat; }

    std::string id;
    bool canRepeat = false;
};

} // namespace templ

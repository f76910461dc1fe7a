#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SharedName.h"

namespace engine {

// An object that has a name of its own: game objects and assets (textures, sprites, fonts, clips,
// mixers, scenes ...). The name is shared with every other object bearing the same text.
class NamedObject : public Object {
public:
    NamedObject() = default;
    explicit NamedObject(std::string name) : name(std::move(name)) {}

    const std::string& Name() const override { return name.Text(); }
    void SetName(std::string value) override { name = SharedName(std::move(value)); }

private:
    SharedName name;
};

} // namespace engine

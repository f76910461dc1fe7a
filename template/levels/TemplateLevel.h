#pragma once

#include "engine/scene/Prefab.h"
#include "template/levels/BaseLevel.h"

namespace templ {

// A level that is an object made under its controller instead of a scene.
class TemplateLevel : public BaseLevel {
public:
    using BaseLevel::BaseLevel;

    const engine::Prefab& ObjectTemplate() const { return objectTemplate; }

    engine::Prefab objectTemplate;
};

} // namespace templ

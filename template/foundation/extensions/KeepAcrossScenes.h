#pragma once

#include "engine/scene/Behaviour.h"

namespace templ {

// Keeps its scene object across every later scene load.
class KeepAcrossScenes : public engine::Behaviour {
public:
    void Awake() override;
};

} // namespace templ

#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// Counts its updates and notes "<object>.OnDisable" and "<object>.OnDestroy" in the given list, for tests
// of how objects end.
class EndRecorder : public Behaviour {
public:
    explicit EndRecorder(std::vector<std::string>& notes) : notes(notes) {}
    void Update() override { ++updates; }
    void OnDisable() override { notes.push_back(GetGameObject().Name() + ".OnDisable"); }
    void OnDestroy() override { notes.push_back(GetGameObject().Name() + ".OnDestroy"); }
    int updates = 0;

private:
    std::vector<std::string>& notes;
};

} // namespace engine::testing

#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace templ {

// Lives for the whole run and tells the save store when the game leaves the screen: OnQuit is raised
// when the application is paused and when it loses focus (not when it resumes or regains focus).
class ApplicationStateObserver : public engine::Behaviour {
public:
    engine::Event<> OnQuit;

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

} // namespace templ

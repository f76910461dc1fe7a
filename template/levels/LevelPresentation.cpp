/*
 * Keeps the presentation hooks in a subsystem of the current engine, reached by reference through
 * Current.
 */
#include "template/levels/LevelPresentation.h"

#include "engine/core/Engine.h"

namespace templ {

namespace {
struct State : engine::EngineSubsystem {
    LevelPresentation::Hooks hooks;
};
} // namespace

LevelPresentation::Hooks& LevelPresentation::Current() {
    return engine::Engine::Current().Get<State>().hooks;
}

} // namespace templ

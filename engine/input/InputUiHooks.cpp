// Input's link to the UI's pointer routing, kept apart so the rest of Input builds and is tested with
// hooks of its own.
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {

UiHooks Input::EventSystemHooks() {
    UiHooks hooks;
    hooks.isOverUi = [](glm::vec2 p) { return EventSystem::Current().IsOverUI(p); };
    hooks.pointerDown = [](int id, glm::vec2 p) { EventSystem::Current().PointerDown(id, p); };
    hooks.pointerMove = [](int id, glm::vec2 p) { EventSystem::Current().PointerMove(id, p); };
    hooks.pointerUp = [](int id, glm::vec2 p) { EventSystem::Current().PointerUp(id, p); };
    hooks.pointerCancel = [](int id) { EventSystem::Current().CancelPointer(id); };
    return hooks;
}

} // namespace engine

/*
 * Keeps a per-engine stack of enabled components and copies the drag threshold of the last one
 * into EventSystem. Enabling pushes a component and applies its setting; disabling removes it and,
 * if its setting was the one in force, applies that of the new top.
 */
#include "engine/ui/EventSystemComponent.h"

#include <algorithm>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// Enabled components, the current one last.
struct EnabledEventSystems : EngineSubsystem {
    std::vector<Ref<EventSystemComponent>> stack;
    Ref<const EventSystemComponent> applied; // whose settings the routing has

    // Drops references to destroyed components, so that back() in Current is a live one.
    void Prune() {
        std::erase_if(stack, [](const Ref<EventSystemComponent>& ref) { return !ref; });
    }
};

EnabledEventSystems& EnabledList() {
    return Engine::Current().Get<EnabledEventSystems>();
}

} // namespace

EventSystemComponent* EventSystemComponent::Current() {
    auto& enabled = EnabledList();
    enabled.Prune();
    return enabled.stack.empty() ? nullptr : enabled.stack.back().Get();
}

// A component that is not current only stores the value; Apply hands it over once the component
// becomes current.
void EventSystemComponent::SetPixelDragThreshold(int pixels) {
    pixelDragThreshold = std::max(pixels, 0);
    if (Current() == this) Apply();
}

void EventSystemComponent::OnEnable() {
    auto& enabled = EnabledList();
    // Removing an older entry first keeps the component in the stack once: with A and B enabled,
    // enabling A again gives B, A.
    std::erase_if(enabled.stack,
                  [this](const Ref<EventSystemComponent>& ref) { return !ref || ref == this; });
    enabled.stack.push_back(Ref<EventSystemComponent>(this));
    Apply();
}

void EventSystemComponent::OnDisable() {
    // Never makes the list while the engine tears the world down.
    auto* list = Engine::Find<EnabledEventSystems>();
    if (!list) return;
    std::erase_if(list->stack, [this](const Ref<EventSystemComponent>& ref) { return !ref || ref == this; });
    // Disabling a component further down the stack leaves the routing untouched.
    if (list->applied.Get() != this) return;
    list->applied = nullptr;
    if (EventSystemComponent* next = Current()) next->Apply();
}

void EventSystemComponent::Apply() const {
    EnabledList().applied = this;
    EventSystem::Current().SetPixelDragThreshold(pixelDragThreshold);
}

} // namespace engine

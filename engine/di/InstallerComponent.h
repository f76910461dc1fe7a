#pragma once

#include "engine/di/DiContainer.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// An installer component: it sits on a scene object, carries scene data (templates, settings records) in
// its fields, and is run by the scene context that lists it, in the context's order.
class InstallerComponent : public Behaviour {
public:
    virtual void InstallBindings() = 0;

    // Keeps the container, then installs into it.
    void InstallInto(DiContainer& target);

protected:
    // The container being installed into; only valid from InstallBindings on.
    DiContainer& Container() const;

private:
    DiContainer* container = nullptr;
};

} // namespace engine

#pragma once

#include <functional>

#include "engine/pool/IPoolable.h"
#include "engine/scene/Behaviour.h"

namespace templ {

// Base of objects handed out by the object pool: the subclass's hook runs before the spawn callback and
// after the despawn callback.
class BasePool : public engine::Behaviour, public engine::IPoolable {
public:
    std::function<void()> OnSpawnEvent;
    std::function<void()> OnDespawnEvent;

    void OnSpawn() final;
    void OnDespawn() final;

protected:
    virtual void OnDespawned() = 0;
    virtual void OnSpawned() = 0;
};

} // namespace templ

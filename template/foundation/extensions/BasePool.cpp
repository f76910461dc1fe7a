/*
 * Nests the optional callbacks inside the subclass hooks; an unset callback is skipped.
 */
#include "template/foundation/extensions/BasePool.h"

namespace templ {

void BasePool::OnSpawn() {
    OnSpawned();
    if (OnSpawnEvent) OnSpawnEvent();
}

void BasePool::OnDespawn() {
    if (OnDespawnEvent) OnDespawnEvent();
    OnDespawned();
}

} // namespace templ

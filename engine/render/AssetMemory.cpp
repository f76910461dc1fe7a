/*
 * Counts clean-up requests in two counters that belong to the current engine, so another engine
 * has its own; the getters read the state the requests increment.
 */
#include "engine/render/AssetMemory.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
struct AssetMemoryState : EngineSubsystem {
    int unloads = 0;
    int collects = 0;
};
AssetMemoryState& State() {
    return Engine::Current().Get<AssetMemoryState>();
}
} // namespace

void AssetMemory::UnloadUnusedAssets() {
    ++State().unloads;
}
void AssetMemory::CollectGarbage() {
    ++State().collects;
}
int AssetMemory::UnloadUnusedAssetsCount() {
    return State().unloads;
}
int AssetMemory::CollectGarbageCount() {
    return State().collects;
}

} // namespace engine

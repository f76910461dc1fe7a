#pragma once

namespace engine {

// Memory clean-up requests. Assets here are owned by their holders, so there is nothing to free: the
// requests are counted (per engine) so that tests and tools can see them.
class AssetMemory {
public:
    // Unloading the assets that nothing references any more.
    static void UnloadUnusedAssets();
    // A garbage-collection pass.
    static void CollectGarbage();

    static int UnloadUnusedAssetsCount();
    static int CollectGarbageCount();
};

} // namespace engine

#pragma once

#include "engine/di/DiContainer.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Prefab.h"

namespace engine {

// Instantiates the template it is given, injects it and returns its T component:
//   container.BindFactory<ProgressionAnalyticsFactory>().FromFactory<engine::PrefabFactory<Sdk>>();
// TParam is how the placeholder factory takes the template (const Prefab& or Prefab).
template <class T, class TParam = const Prefab&>
class PrefabFactory : public IFactory<TParam, T> {
public:
    using Inject = InjectCtor<DiContainer&>;
    explicit PrefabFactory(DiContainer& owner) : container(owner) {}

    T& Create(TParam prefab) override { return container.InstantiatePrefabForComponent<T>(prefab); }

private:
    DiContainer& container;
};

} // namespace engine

#pragma once

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Prefab.h"
#include "framework/analytics/ProgressionAnalyticsComponent.h"

namespace framework {

// Makes the progression-analytics SDK's scene object from the template the handler's settings give.
class ProgressionAnalyticsFactory
    : public engine::PlaceholderFactory<const engine::Prefab&, ProgressionAnalyticsComponent> {};

} // namespace framework

/*
 * Keeps no SDK pointer of its own: waking and outside callers alike fetch it through one accessor.
 */
#include "framework/analytics/ProgressionAnalyticsComponent.h"

#include "engine/platform/AnalyticsSdk.h"

namespace framework {

void ProgressionAnalyticsComponent::Awake() {
    Sdk().Activate();
}

engine::IProgressionAnalytics& ProgressionAnalyticsComponent::Sdk() const {
    return engine::AnalyticsSdk::Progression();
}

} // namespace framework

#include "framework/analytics/ReachLevelHandler.h"

#include <string>
#include <vector>

#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void ReachLevelHandler::Construct(ZuvoAnalytics& zuvoAnalytics,
                                  ZuvoFrameworkSettings& zuvoFrameworkSettings) {
    _zuvoAnalytics = &zuvoAnalytics;
    _zuvoFrameworkSettings = &zuvoFrameworkSettings;
}

void ReachLevelHandler::OnGameStarted(int level) {
    if (!_zuvoAnalytics || !_zuvoFrameworkSettings) return;
    // A copy: remote configuration may replace the list while events go out.
    const std::vector<ReachLevelEvent> milestones = _zuvoFrameworkSettings->AttributionKeys.ReachLevelEvents;
    for (const ReachLevelEvent& milestone : milestones) {
        if (milestone.levelIndex != level) continue;
        _zuvoAnalytics->TrackEvent("ReachLevel", {{"level", std::to_string(milestone.levelIndex)}});
        // Sent even when the token is empty: the configuration decides.
        AttributionWrapper::TrackEvent(milestone.eventId.Value());
    }
}

} // namespace framework

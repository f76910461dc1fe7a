#pragma once

namespace framework {

class ZuvoAnalytics;
class ZuvoFrameworkSettings;

// Sends the "ReachLevel" event and the configured attribution event each time a level listed in the
// settings' reach-level milestones starts; retries send again. Keeps no state of its own.
class ReachLevelHandler {
public:
    void Construct(ZuvoAnalytics& zuvoAnalytics, ZuvoFrameworkSettings& zuvoFrameworkSettings);

    void OnGameStarted(int level);

private:
    ZuvoAnalytics* _zuvoAnalytics = nullptr;
    ZuvoFrameworkSettings* _zuvoFrameworkSettings = nullptr;
};

} // namespace framework

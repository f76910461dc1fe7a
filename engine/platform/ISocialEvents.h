#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/AnalyticsParameters.h"

namespace engine {

// A social network's app-events SDK: app-open signals and named events with parameters kept as their
// own values (numbers stay numbers). Events sent before the SDK has initialised are dropped.
class ISocialEvents {
public:
    virtual ~ISocialEvents() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK. onInitComplete runs once the SDK has answered, on a later frame, whether or not it
    // succeeded (IsInitialized tells); onVisibilityChanged is raised when the SDK covers the game
    // (false) or gives the screen back (true).
    virtual void Init(std::function<void()> onInitComplete = {},
                      std::function<void(bool isGameShown)> onVisibilityChanged = {}) = 0;
    // The app-open signal.
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                             const AnalyticsParameters& parameters = {}) = 0;
};

} // namespace engine

#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/ILocaleService.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The device's locale as it is here: AnalyticsSdkSettings::regionCode (taken when first asked), unless a
// test sets another.
class SimulatedLocaleService final : public ILocaleService, public EngineSubsystem {
public:
    std::string GetRegionCode() const override;

    // --- Scripting ---
    void SetRegionCode(std::string code);

private:
    mutable std::mutex mutex;
    mutable std::optional<std::string> regionCode;
};

} // namespace engine

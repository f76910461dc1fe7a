#include "engine/platform/SimulatedLocaleService.h"

#include "engine/platform/AnalyticsSdkSettings.h"

namespace engine {

std::string SimulatedLocaleService::GetRegionCode() const {
    std::lock_guard lock(mutex);
    // The first question comes from the main thread (the settings belong to the current engine).
    if (!regionCode) regionCode = Engine::Current().Get<AnalyticsSdkSettings>().regionCode;
    return *regionCode;
}

void SimulatedLocaleService::SetRegionCode(std::string code) {
    std::lock_guard lock(mutex);
    regionCode = std::move(code);
}

} // namespace engine

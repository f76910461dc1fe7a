/*
 * Gives ad code the settings as a reference, looking the resource up on each call and falling back
 * to a built-in copy, kept per engine, when nothing is found.
 */
#include "framework/ads/ShippedAdSettings.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

struct BuiltInAdSettings : engine::EngineSubsystem {
    std::unique_ptr<ZuvoFrameworkSettings> settings;
};

} // namespace

const ZuvoFrameworkSettings& ShippedAdSettings() {
    if (auto* shipped = engine::Resources::Load<ZuvoFrameworkSettings>(ZuvoFrameworkSettings::ResourceName))
        return *shipped;
    auto& builtIn = engine::Engine::Current().Get<BuiltInAdSettings>();
    // Built on the first miss and then kept, so the warning is logged once per engine and
    // references handed out earlier stay valid.
    if (!builtIn.settings) {
        engine::Log::Warning(std::string("Ads: no \"") + ZuvoFrameworkSettings::ResourceName +
                             "\" resource; using the shipped values");
        builtIn.settings = std::make_unique<ZuvoFrameworkSettings>(MakeShippedFrameworkSettings());
    }
    return *builtIn.settings;
}

} // namespace framework

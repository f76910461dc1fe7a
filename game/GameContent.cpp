/*
 * Puts the game's settings, execution orders, level content, debug options and save observer into
 * process-wide registries, and can mute the simulated SDKs. Neither function returns or keeps
 * anything, so the order of calls is up to the caller: main mutes the SDKs first, then registers
 * the content, and both come before the first scene is loaded.
 */
#include "game/GameContent.h"

#include <memory>

#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedMediationAds.h"
#include "engine/platform/SimulatedRemoteConfig.h"
#include "engine/runtime/Resources.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/testscene/FrameworkDebugOptions.h"
#include "game/GameOptions.h"
#include "game/scenes/LevelContent.h"
#include "template/foundation/ExecutionOrders.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/ZuvoSettings.h"
#include "template/levels/TemplateDebugOptions.h"

namespace game {

void RegisterContent() {
    framework::RegisterFrameworkSettingsResource();
    // Listed for the debug panel and --debug-option from the start.
    framework::FrameworkDebugOptions::Instance();
    auto settings = std::make_unique<templ::ZuvoSettings>();
    settings->SetSaveFormat(templ::SaveFormat::JSON);
    // Ownership moves to the registry here, so the save format has to be set before this line and
    // `settings` must not be used after it.
    engine::Resources::Register(templ::ZuvoSettings::ResourceName, std::move(settings));
    templ::RegisterExecutionOrders();
    RegisterLevelContent();
    templ::RegisterTemplateDebugOptions();
    templ::SaveService::CreateObserver();
}

void ApplySilentSdks(const GameOptions& options) {
    if (options.remoteConfigSilent) {
        // The dependency check and the fetch take their answers from separate places, so both have
        // to be muted.
        auto& remote = engine::Sdk::SimulatedRemoteConfigService();
        remote.DependencyAnswers().SetStanding(engine::SimulatedAnswer::Never());
        remote.FetchAnswers().SetStanding(engine::SimulatedAnswer::Never());
    }
    if (options.adsSilent)
        engine::Sdk::SimulatedAds().InitAnswers().SetStanding(engine::SimulatedAnswer::Never());
}

} // namespace game

#include "game/GameContent.h"

#include <memory>

#include "engine/core/Resources.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "game/scenes/LevelContent.h"
#include "template/foundation/ExecutionOrders.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/ZuvoSettings.h"

namespace game {

void RegisterContent() {
    framework::RegisterFrameworkSettingsResource();
    auto settings = std::make_unique<templ::ZuvoSettings>();
    settings->SetSaveFormat(templ::SaveFormat::JSON);
    engine::Resources::Register(templ::ZuvoSettings::ResourceName, std::move(settings));
    templ::RegisterExecutionOrders();
    RegisterLevelContent();
    templ::SaveService::CreateObserver();
}

} // namespace game

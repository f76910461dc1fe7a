/*
 * Applies application-wide settings once, when the service is initialized, and offers helpers for
 * quality, platform and memory. The frame rate rule is a pure static function, kept apart from the
 * code that reads the device.
 */
#include "template/foundation/AppService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/AssetMemory.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace templ {

void AppService::Initialize() {
    BaseService::Initialize();
    SetFrameRate();
    engine::Tweens::Init();
    engine::Tweens::SetCapacity(250, 100);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

// Both conditions must hold for 30: one processor at width 600 gives 30, one processor at 601
// gives 60, and two processors at 480 give 60.
int AppService::FrameRateFor(int processorCount, int screenWidth) {
    return processorCount == 1 && screenWidth <= 600 ? 30 : 60;
}

void AppService::SetFrameRate() {
    engine::Time::SetTargetFrameRate(
        FrameRateFor(engine::Application::ProcessorCount(), engine::Application::ScreenWidth()));
}

void AppService::DecreaseQualityLevel() {
    engine::QualitySettings::DecreaseLevel(true);
    engine::Log::Debug("Quality Level decreased...");
    // The name is read after the step, so the line shows the resulting level.
    engine::Log::Debug("Current Quality Level: " + engine::QualitySettings::CurrentLevelName());
}

void AppService::IncreaseQualityLevel() {
    engine::QualitySettings::IncreaseLevel(true);
    engine::Log::Debug("Quality Level increased...");
    engine::Log::Debug("Current Quality Level: " + engine::QualitySettings::CurrentLevelName());
}

bool AppService::Android() {
    return engine::Application::Platform() == engine::RuntimePlatform::Android;
}

bool AppService::iOS() {
    return engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer;
}

void AppService::CollectGarbage() {
    // Unloading goes first, so the collection pass runs after the unused assets are released.
    engine::AssetMemory::UnloadUnusedAssets();
    engine::AssetMemory::CollectGarbage();
}

} // namespace templ

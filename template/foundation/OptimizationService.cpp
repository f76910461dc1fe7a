/*
 * Adjusts the quality level in two stages that share the FPS counter and a pair of engine-wide
 * flags. Initialize starts a routine that waits out the ignored frames, tries one raise and marks
 * the start as settled; only then does Update begin to look for low averages and step down. Level
 * changes go through AppService, and the level is read back from the engine afterwards.
 */
#include "template/foundation/OptimizationService.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "template/foundation/AppService.h"
#include "template/foundation/Zuvo.h"

namespace templ {

namespace {

struct OptimizationState : engine::EngineSubsystem {
    bool qualityIncreaseIsLocked = false;
    bool isQualitySetAtStart = false;
};

OptimizationState& State() {
    return engine::Engine::Current().Get<OptimizationState>();
}

} // namespace

bool OptimizationService::QualityIncreaseIsLocked() {
    return State().qualityIncreaseIsLocked;
}
bool OptimizationService::IsQualitySetAtStart() {
    return State().isQualitySetAtStart;
}

void OptimizationService::Awake() {
    GetGameObject().GetOrAddComponent<FPSCounter>();
    BaseService::Awake();
}

bool OptimizationService::ShouldIgnoreOptimization() const {
    // The frame equal to the limit is still ignored: with 10, work begins at frame 11.
    return engine::Time::FrameCount() <= framesToIgnoreAtStart;
}

bool OptimizationService::CanUpdateQuality() const {
    // With an interval of 300, a change at frame 1000 blocks the next until frame 1300. The stored
    // frame starts at 0, so the first step down can come at frame 300.
    return engine::Time::FrameCount() - _frameWhenQualityUpdated >= qualityUpdateInterval;
}

bool OptimizationService::CanDecreaseQuality() const {
    return _currentQualityLevel > 0;
}

bool OptimizationService::CanIncreaseQuality() const {
    // Levels count from 0, so with 6 of them the highest is 5. The cast to int comes before the
    // subtraction: an empty list gives -1 and the answer false, where an unsigned size would wrap
    // round.
    return _currentQualityLevel < static_cast<int>(engine::QualitySettings::Levels().size()) - 1;
}

void OptimizationService::Initialize() {
    BaseService::Initialize();
    if (!isOptimizationEnabled) return;
    _fpsCounter = GetComponent<FPSCounter>();
    _currentQualityLevel = engine::QualitySettings::GetQualityLevel();
    StartSetQualityAtStart();
    engine::Log::Debug("Quality Level set at start...");
    engine::Log::Debug("Current Quality Level: " + engine::QualitySettings::CurrentLevelName());
    engine::Log::Debug("FRAMES SINCE START: " + std::to_string(engine::Time::FrameCount()));
}

void OptimizationService::IncreaseQualityAtStartIfPossible() {
    StartSetQualityAtStart();
}

void OptimizationService::StartSetQualityAtStart() {
    if (CanStartCoroutines())
        StartCoroutine(CRSetQualityAtStart());
    else
        startRoutinePending = true;
}

void OptimizationService::OnEnable() {
    if (!startRoutinePending) return;
    // Cleared before starting, so that disabling and enabling the object later does not run the
    // routine again.
    startRoutinePending = false;
    StartCoroutine(CRSetQualityAtStart());
}

engine::Routine OptimizationService::CRSetQualityAtStart() {
    if (!_fpsCounter) co_await engine::WaitWhile{[this] { return !_fpsCounter; }};
    if (ShouldIgnoreOptimization()) co_await engine::WaitWhile{[this] { return ShouldIgnoreOptimization(); }};
    // Unfilled ring slots count as 0 in the average. At a steady 60 in a fresh ring of 60, the
    // average is 45 after 45 frames and passes a threshold of 45 only at the 46th.
    if (_fpsCounter->AverageFPS() > lowFPSThreshold && CanIncreaseQuality() &&
        !State().qualityIncreaseIsLocked) {
        if (AppService* app = Zuvo::GetService<AppService>()) app->IncreaseQualityLevel();
        _currentQualityLevel = engine::QualitySettings::GetQualityLevel();
        _frameWhenQualityUpdated = engine::Time::FrameCount();
    }
    // Set whether or not the level was raised, because Update does nothing until it is true.
    State().isQualitySetAtStart = true;
}

void OptimizationService::Update() {
    if (!isOptimizationEnabled) return;
    if (!_fpsCounter || !State().isQualitySetAtStart) return;
    if (ShouldIgnoreOptimization()) return;
    if (!CanUpdateQuality()) return;
    if (_fpsCounter->AverageFPS() > lowFPSThreshold) return;
    if (!CanDecreaseQuality()) return;
    if (AppService* app = Zuvo::GetService<AppService>()) app->DecreaseQualityLevel();
    _currentQualityLevel = engine::QualitySettings::GetQualityLevel();
    _frameWhenQualityUpdated = engine::Time::FrameCount();
    State().qualityIncreaseIsLocked = true;
}

} // namespace templ

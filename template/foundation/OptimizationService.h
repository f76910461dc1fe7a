#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/ComponentClass.h"
#include "engine/time/Routine.h"
#include "template/foundation/BaseService.h"
#include "template/foundation/FPSCounter.h"

namespace templ {

// Steps the engine's quality level with the measured frame rate: at most one raise, at start and only
// before any lowering in the run, then one step down at most every qualityUpdateInterval frames while the
// average stays at or below lowFPSThreshold, down to level 0. Needs an FPSCounter on the same object and
// adds one when it wakes without it. Does nothing unless optimisation is enabled.
//
// The two run-wide flags (raise locked, start settled) belong to the current engine.
class OptimizationService : public BaseService<OptimizationService> {
public:
    void Awake() override;
    void OnEnable() override;
    void Initialize() override;
    void Update() override;

    // Runs the start routine once more.
    void IncreaseQualityAtStartIfPossible();

    bool IsOptimizationEnabled() const { return isOptimizationEnabled; }
    void SetOptimizationEnabled(bool value) { isOptimizationEnabled = value; }
    int QualityUpdateInterval() const { return qualityUpdateInterval; }
    void SetQualityUpdateInterval(int frames) { qualityUpdateInterval = frames; }
    int LowFPSThreshold() const { return lowFPSThreshold; }
    void SetLowFPSThreshold(int fps) { lowFPSThreshold = fps; }
    int FramesToIgnoreAtStart() const { return framesToIgnoreAtStart; }
    void SetFramesToIgnoreAtStart(int frames) { framesToIgnoreAtStart = frames; }

    bool ShouldIgnoreOptimization() const;
    bool CanUpdateQuality() const;
    bool CanDecreaseQuality() const;
    bool CanIncreaseQuality() const;

    static bool QualityIncreaseIsLocked();
    static bool IsQualitySetAtStart();

    static std::vector<engine::SerializedField> SerializedFields() {
        using Self = OptimizationService;
        return {{"qualityUpdateInterval", &Self::qualityUpdateInterval},
                {"lowFPSThreshold", &Self::lowFPSThreshold},
                {"framesToIgnoreAtStart", &Self::framesToIgnoreAtStart},
                {"isOptimizationEnabled", &Self::isOptimizationEnabled}};
    }

private:
    engine::Routine CRSetQualityAtStart();
    void StartSetQualityAtStart();

    int qualityUpdateInterval = 300;
    int lowFPSThreshold = 45;
    int framesToIgnoreAtStart = 0;
    bool isOptimizationEnabled = false;
    int _currentQualityLevel = 0;
    engine::Ref<FPSCounter> _fpsCounter;
    long _frameWhenQualityUpdated = 0;
    // Initialised before its own wake (asked for by another component): the start routine waits for OnEnable.
    bool startRoutinePending = false;
};

} // namespace templ

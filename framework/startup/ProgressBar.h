#pragma once

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/di/InjectableBehaviour.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace framework {

class ZuvoFrameworkSettings;

// The boot progress bar: animates fill increments sent through ProgressEvent and, when handed a scene
// load, follows that load's progress. Each new increment or load replaces whatever ran before.
class ProgressBar : public engine::InjectableBehaviour<ProgressBar> {
public:
    static constexpr float DefaultFillDuration = 0.5f;

    void Construct(ZuvoFrameworkSettings& zuvoFrameworkSettings);

    void Awake() override;
    void OnDestroy() override;

    // Adds to the target fill (clamped to 0..1) and animates towards it from the fill shown now.
    void UpdateProgress(float percentage);
    // Drops the bar to 0 and follows the load until it reports done; the bar is never set to full.
    void ListenSceneLoadingProgress(const engine::AsyncOperationPtr& operation);

    float CurrentFillAmount() const { return currentFillAmount; }
    // The fill the bar shows now.
    float ShownFill() const { return shownFill; }

    // Filler
    engine::Ref<engine::Image> filler;
    float fillDuration = DefaultFillDuration;
    // Items
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> fillerImage;

private:
    engine::Routine CRFill();
    engine::Routine CRFollow(engine::AsyncOperationPtr operation);
    void StopRunning();
    void SetFill(float value);

    float currentFillAmount = 0.0f;
    float shownFill = 0.0f;
    engine::RoutineHandle running;
    engine::Ref<ZuvoFrameworkSettings> settings;
    engine::Subscription progressListener;
    engine::Subscription sceneProgressListener;
};

} // namespace framework

/*
 * Drives the filler image from two kinds of ProgressEvent message: increments, animated by CRFill,
 * and a scene load, polled by CRFollow. One routine handle serves both, so at most one of them
 * moves the bar. currentFillAmount is the target and shownFill is what was last drawn; they differ
 * while an increment is being animated.
 */
#include "framework/startup/ProgressBar.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ProgressEvent.h"

namespace framework {

void ProgressBar::Construct(ZuvoFrameworkSettings& zuvoFrameworkSettings) {
    settings = &zuvoFrameworkSettings;
}

void ProgressBar::Awake() {
    currentFillAmount = 0.0f;
    SetFill(0.0f);
    running = {};
    if (settings) {
        if (backgroundImage) backgroundImage->SetColor(settings->BackgroundColor);
        if (fillerImage) fillerImage->SetColor(settings->FillerColor);
    }
    progressListener =
        ProgressEvent::AddListener(*this, ProgressEvent::Progress([this](float p) { UpdateProgress(p); }));
    sceneProgressListener = ProgressEvent::AddListener(
        *this, ProgressEvent::SceneProgress(
                   [this](const engine::AsyncOperationPtr& op) { ListenSceneLoadingProgress(op); }));
}

void ProgressBar::OnDestroy() {
    ProgressEvent::RemoveListener(progressListener);
    ProgressEvent::RemoveListener(sceneProgressListener);
}

void ProgressBar::UpdateProgress(float percentage) {
    // CRFollow writes the same field, so an increment that interrupts a load is added to the
    // load's last seen progress.
    currentFillAmount = std::clamp(currentFillAmount + percentage, 0.0f, 1.0f);
    StopRunning();
    if (CanStartCoroutines()) running = StartCoroutine(CRFill());
}

void ProgressBar::ListenSceneLoadingProgress(const engine::AsyncOperationPtr& operation) {
    StopRunning();
    currentFillAmount = 0.0f;
    SetFill(0.0f);
    if (operation && CanStartCoroutines()) running = StartCoroutine(CRFollow(operation));
}

engine::Routine ProgressBar::CRFill() {
    // Starting from the drawn fill avoids a jump when an animation is interrupted. With 0.2 drawn,
    // a target of 0.5 and the default 0.5 s, the bar shows 0.35 after 0.25 s.
    const float start = shownFill;
    float t = 0.0f;
    while (t <= fillDuration) {
        SetFill(engine::Mathf::Lerp(start, currentFillAmount, fillDuration > 0 ? t / fillDuration : 1.0f));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // The last frame of the loop usually falls short of the full duration, so the exact target is
    // set here.
    SetFill(currentFillAmount);
}

engine::Routine ProgressBar::CRFollow(engine::AsyncOperationPtr operation) {
    while (!operation->IsDone()) {
        currentFillAmount = operation->Progress();
        SetFill(currentFillAmount);
        co_await engine::NextFrame{};
    }
}

void ProgressBar::StopRunning() {
    if (running) StopCoroutine(running);
    running = {};
}

void ProgressBar::SetFill(float value) {
    shownFill = value;
    if (filler) filler->SetFillAmount(value);
}

} // namespace framework

/*
 * Walks one button and its label through a load test: StartLoading stamps the clock and locks the
 * button, then Loaded or Failed unlocks it. Each widget is tested before use, so a view without a
 * label or button is still timed.
 */
#include "framework/testscene/AdTesterView.h"

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace framework {

namespace {

float Now() {
    return static_cast<float>(engine::Time::UnscaledElapsed());
}

} // namespace

void AdTesterView::StartLoading() {
    startLoading = Now();
    if (buttonText) buttonText->SetText("Loading");
    if (button) button->SetInteractable(false);
}

std::string AdTesterView::Loaded(const engine::Color& colour) {
    if (button) button->SetInteractable(true);
    SetColour(colour);
    isLoadedTest = true;
    // Counts from the latest StartLoading: a start at 12.0 and an answer at 13.5 give 1.5, shown
    // as "1.50000".
    loadTime = Now() - startLoading;
    const std::string time = fmt::format("{:.5f}", loadTime);
    if (buttonText) buttonText->SetText("LOAD TIME: " + time);
    return time;
}

void AdTesterView::Failed(const std::string& label) {
    if (buttonText) buttonText->SetText(label);
    if (button) button->SetInteractable(true);
}

void AdTesterView::SetColour(const engine::Color& colour) {
    if (!button) return;
    if (engine::Graphic* graphic = button->TargetGraphic()) graphic->SetColor(colour);
}

} // namespace framework

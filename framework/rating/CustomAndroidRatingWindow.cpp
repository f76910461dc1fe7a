/*
 * Keeps the dismiss callback just for DismissCallback to hand out; with its other methods empty,
 * the class itself never reports a choice.
 */
#include "framework/rating/CustomAndroidRatingWindow.h"

namespace framework {

void CustomAndroidRatingWindow::SetDismissCallback(std::function<void(engine::RatingChoice)> onDismiss) {
    dismissCallback = std::move(onDismiss);
}

void CustomAndroidRatingWindow::Show(const engine::RatingTexts&) {}

void CustomAndroidRatingWindow::Dismiss() {}

void CustomAndroidRatingWindow::OnPromptEvent(engine::RatingPromptEvent) {}

} // namespace framework

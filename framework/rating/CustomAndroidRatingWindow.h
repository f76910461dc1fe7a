#pragma once

#include <functional>

#include "engine/platform/IStoreRatingPrompt.h"
#include "engine/scene/Behaviour.h"

namespace framework {

// An alert adapter that draws nothing: it keeps the dismiss callback it is given and ignores show,
// dismiss and event calls, so a prompt routed to it never appears. Nothing creates it.
class CustomAndroidRatingWindow : public engine::Behaviour, public engine::IRatingAlertAdapter {
public:
    void SetDismissCallback(std::function<void(engine::RatingChoice)> onDismiss) override;
    void Show(const engine::RatingTexts& texts) override;
    void Dismiss() override;
    void OnPromptEvent(engine::RatingPromptEvent event) override;

    const std::function<void(engine::RatingChoice)>& DismissCallback() const { return dismissCallback; }

private:
    std::function<void(engine::RatingChoice)> dismissCallback;
};

} // namespace framework

#pragma once

#include <functional>
#include <optional>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "template/presentation/panels/BasePanelExtension.h"

namespace templ {

// The settings and the sequence shared by the extensions that tween one property: a pause of the delay,
// the kind's tween over the duration, then the end callback. A given delay or duration replaces the
// setting for that one call.
class TimedPanelExtension : public BasePanelExtension {
public:
    float appearDelay = 0.0f;
    float disappearDelay = 0.0f;
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    engine::Ease appearEase = engine::Ease::Linear;
    engine::Ease disappearEase = engine::Ease::Linear;

    float AppearDuration() const override { return appearDuration; }
    float DisappearDuration() const override { return disappearDuration; }
    float AppearDelay() const override { return appearDelay; }
    float DisappearDelay() const override { return disappearDelay; }

protected:
    // The kind's tween for one direction over this many seconds, or an empty tween when its target is
    // missing.
    using TweenMaker = std::function<engine::Tween(float duration)>;
    // easeWholeSequence: the direction's ease lies over the sequence, pause included, and the tween keeps
    // the library's default; otherwise it is the tween's own.
    void Play(bool appearing, std::optional<float> delay, std::optional<float> duration,
              const TweenMaker& make, bool easeWholeSequence = false);
};

} // namespace templ

#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Easing curves: each maps the linear progress t in [0, 1] to an eased progress that starts at 0 and ends
// at 1 (Back and Elastic overshoot in between). The In/Out/InOut families are the standard Penner
// equations.
enum class Ease : uint8_t {
    Unset, // use the tween manager's default ease (out-quad unless set)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Flashing curves: the value runs to the end, back towards the start and to the end again, so it
    // "hits" the end value `flashes` times (the first parameter, rounded, at least 1; default 2) and rests
    // there at t = 1. The second parameter, in [-1, 1], shapes the return swings: 0 returns fully to the
    // start each time; towards 1 each return is shallower than the one before; towards -1 the early returns
    // are shallow and the last ones deep. In/Out/InOut ease the progress through the flashes (quadratic).
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom, // a function or animation curve given with Tween::SetEase
};

// The first parameter is the overshoot (Back, default 1.70158), the amplitude (Elastic, default 1; values
// below 1 count as 1) or the flash count (Flash family). The second is the period (Elastic, default 0.3,
// 0.45 for InOutElastic) or the return-swing shape (Flash family, default 0). NaN selects the default.
// Unset and Custom evaluate as Linear here.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = std::numeric_limits<float>::quiet_NaN(),
                   float period = std::numeric_limits<float>::quiet_NaN());

// The default ease.
inline float OutQuadEase(float t) {
    return -t * (t - 2.0f);
}

// The eases without parameters that most tweens use, inline for the tween step (EvaluateEase gives the
// same values: it starts here). False for the others, which EvaluateEase works out.
inline bool EvaluateCommonEase(Ease ease, float t, float& eased) {
    switch (ease) {
    case Ease::Linear:
        eased = t;
        return true;
    case Ease::InQuad:
        eased = t * t;
        return true;
    case Ease::OutQuad:
        eased = OutQuadEase(t);
        return true;
    case Ease::InOutQuad:
        eased = t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        return true;
    case Ease::InCubic:
        eased = t * t * t;
        return true;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        eased = u * u * u + 1.0f;
        return true;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            eased = 4.0f * t * t * t;
        } else {
            const float u = 2.0f * t - 2.0f;
            eased = 0.5f * u * u * u + 1.0f;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace engine

/*
 * Turns linear progress into eased progress with pure functions that share no state. EvaluateEase
 * is the way in: it tries the inline common eases first, then settles the optional parameters and
 * picks a formula. The in and in-out bounces are mirrored from OutBounce, the elastic curves share
 * one phase shift, and the flash eases feed differently bent progress into one FlashCurve.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

constexpr float Pi = Mathf::PI;
constexpr float HalfPi = Pi / 2.0f;
constexpr float TwoPi = Pi * 2.0f;

// Four parabolas of the same steepness, where 7.5625 is 2.75 squared. The first rises to 1 at t =
// 1 / 2.75; the others dip to 0.75, 0.9375 and 0.984375 at their centres and meet 1 at both ends,
// so the pieces join without a jump. t = 0.5 falls in the second: 7.5625 * 0.04545² + 0.75 =
// 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    // The same curve turned about its middle point: InBounce(0.5) = 1 - 0.765625 = 0.234375.
    return 1.0f - OutBounce(1.0f - t);
}

float InOutBounce(float t) {
    if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
    return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// Penner's elastic: a < 1 is raised to 1 (then the phase shift is a quarter period).
float ElasticShift(float& amplitude, float period) {
    // Written as a negated comparison so that NaN is raised to 1 as well. The amplitude is changed
    // in the caller too, which needs the raised value in its formula, and 1 / amplitude stays
    // within the range of asin.
    if (!(amplitude >= 1.0f)) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // This shift makes amplitude * sin(-shift * TwoPi / period) equal -1, which is what lets the
    // elastic curves meet their end values.
    return period / TwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float a, float p) {
    // The ends are returned exactly, because the decaying power never reaches zero: at t = 0 it
    // would still be 2^-10, about 0.001.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = ElasticShift(a, p);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = ElasticShift(a, p);
    // Progress now runs from -1 to 1: the swing grows before 0 and dies away after it. Both
    // formulas give 0.5 at the middle.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TwoPi / p));
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TwoPi / p) * 0.5f + 1.0f;
}

float InOutQuad(float t) {
    float eased = t;
    // The result flag can be ignored, since EvaluateCommonEase handles InOutQuad.
    EvaluateCommonEase(Ease::InOutQuad, t, eased);
    return eased;
}

// Odd segments alternate rising to 1 and falling back; see Ease.h for the parameters.
float FlashCurve(float progress, float flashesParam, float shape) {
    // The count is rounded to the nearest whole number, and zero or negative counts become 1.
    const int hits =
        std::max(1, static_cast<int>(std::lround(std::isnan(flashesParam) ? 2.0f : flashesParam)));
    const float p = std::isnan(shape) ? 0.0f : std::clamp(shape, -1.0f, 1.0f);
    // Two hits make three segments: up, back, up. The odd number means the last one always rises,
    // so the curve ends at 1.
    const int segments = 2 * hits - 1;
    const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(segments);
    // Progress 1 would land one past the last segment; the limit keeps it in the last one with u =
    // 1.
    const int segment = std::min(static_cast<int>(x), segments - 1);
    const float u = x - static_cast<float>(segment);
    // Level that return swing j (0-based) falls back to.
    auto returnLevel = [&](int j) {
        float depth = 1.0f;
        // With three hits, a shape of 0.5 gives return levels 0.5 and 0.75, and -0.5 gives 0.75
        // and 0.5.
        if (p > 0.0f) depth = std::pow(1.0f - p, static_cast<float>(j + 1));
        if (p < 0.0f) depth = std::pow(1.0f + p, static_cast<float>(hits - 1 - j));
        return 1.0f - depth;
    };
    if (segment % 2 == 1) return 1.0f + (returnLevel(segment / 2) - 1.0f) * u;
    // A rising segment starts at the level the previous return fell to, which keeps the curve
    // continuous. With two hits and shape 0, progress 0.5 is halfway down segment 1 and gives 0.5.
    const float from = segment == 0 ? 0.0f : returnLevel(segment / 2 - 1);
    return from + (1.0f - from) * u;
}

} // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    float common = 0.0f;
    if (EvaluateCommonEase(ease, t, common)) return common;
    const bool noParam1 = std::isnan(overshootOrAmplitude);
    // A period of 0 also selects the default, as the elastic formulas divide by it. The flash
    // cases pass the raw value on, because 0 is a valid shape there.
    const bool noParam2 = std::isnan(period) || period == 0.0f;
    const float back = noParam1 ? 1.70158f : overshootOrAmplitude;
    const float amplitude = noParam1 ? 1.0f : overshootOrAmplitude;
    switch (ease) {
    case Ease::Unset:
    case Ease::Custom:
    default:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        // u runs from -1 to 0. An even power loses the sign and is subtracted from 1; the odd
        // power in OutQuint keeps it and is added.
        const float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        const float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo:
        // 2^-10 is not zero, so the start needs its own case.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
        // The max keeps the square root away from a negative number when t lies slightly outside
        // [0, 1].
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
        const float u = t - 1.0f;
        return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InElastic:
        return InElastic(t, amplitude, noParam2 ? 0.3f : period);
    case Ease::OutElastic:
        return OutElastic(t, amplitude, noParam2 ? 0.3f : period);
    case Ease::InOutElastic:
        return InOutElastic(t, amplitude, noParam2 ? 0.45f : period);
    case Ease::InBack:
        // Negative until t passes back / (back + 1), which is the pull before the start: with the
        // default, t = 0.5 gives about -0.088.
        return t * t * ((back + 1.0f) * t - back);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((back + 1.0f) * u + back) + 1.0f;
    }
    case Ease::InOutBack: {
        // The overshoot is scaled up for the two half-length curves, the default becoming about
        // 2.595. Whatever its value, both halves give 0.5 at t = 0.5.
        const float s = back * 1.525f;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutBounce(t);
    case Ease::Flash:
        return FlashCurve(t, overshootOrAmplitude, period);
    case Ease::InFlash:
        return FlashCurve(t * t, overshootOrAmplitude, period);
    case Ease::OutFlash:
        return FlashCurve(1.0f - (1.0f - t) * (1.0f - t), overshootOrAmplitude, period);
    case Ease::InOutFlash:
        return FlashCurve(InOutQuad(t), overshootOrAmplitude, period);
    }
    return t;
}

} // namespace engine

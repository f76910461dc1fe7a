/*
 * Builds tweens over single properties of engine objects by handing Tweens a pair of lambdas, one
 * that reads the live value and one that writes the new one. TweenCounter and TweenTypeText have
 * no number to read back, so they run a plain float from a fixed start and turn it into text at
 * each step. The lambdas hold the object by reference, so the SetTarget call that ends the chain
 * matters: it ties the tween to the object it writes to. Strings are captured by copy, because the
 * tween runs on after the call has returned.
 */
#include "engine/tween/ComponentTweens.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Culture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Byte offsets of each UTF-8 code point, so typing never cuts a character in half.
std::vector<size_t> CodePointStarts(const std::string& text) {
    std::vector<size_t> starts;
    // Bytes of the form 10xxxxxx continue a character, so only the other bytes mark a start. An
    // "a" followed by a two-byte character gives {0, 1}, and an empty string gives an empty list.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}
} // namespace

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
    return Tweens::To([&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, endAlpha,
                      duration)
        .SetTarget(group);
}

Tween TweenColor(Graphic& graphic, const Color& end, float duration) {
    return Tweens::To([&graphic] { return graphic.GetColor(); },
                      [&graphic](const Color& c) { graphic.SetColor(c); }, end, duration)
        .SetTarget(graphic);
}

Tween TweenFade(Graphic& graphic, float endAlpha, float duration) {
    return Tweens::To([&graphic] { return graphic.GetColor().a; },
                      [&graphic](float a) {
                          // The colour is read again at each write, so red, green and blue changes
                          // made while the fade runs are kept. Capturing the colour once would
                          // overwrite them.
                          Color c = graphic.GetColor();
                          c.a = a;
                          graphic.SetColor(c);
                      },
                      endAlpha, duration)
        .SetTarget(graphic);
}

Tween TweenFillAmount(Image& image, float end, float duration) {
    return Tweens::To([&image] { return image.FillAmount(); }, [&image](float v) { image.SetFillAmount(v); },
                      end, duration)
        .SetTarget(image);
}

Tween TweenAnchorPos(RectTransform& rect, const glm::vec2& end, float duration, bool snapping) {
    return Tweens::To([&rect] { return rect.AnchoredPosition(); },
                      [&rect](const glm::vec2& p) { rect.SetAnchoredPosition(p); }, end, duration)
        .SetSnapping(snapping)
        .SetTarget(rect);
}

Tween TweenSizeDelta(RectTransform& rect, const glm::vec2& end, float duration, bool snapping) {
    return Tweens::To([&rect] { return rect.SizeDelta(); },
                      [&rect](const glm::vec2& s) { rect.SetSizeDelta(s); }, end, duration)
        .SetSnapping(snapping)
        .SetTarget(rect);
}

Tween TweenCharacterSpacing(Text& text, float end, float duration) {
    return Tweens::To([&text] { return text.CharacterSpacing(); },
                      [&text](float v) { text.SetCharacterSpacing(v); }, end, duration)
        .SetTarget(text);
}

Tween TweenCounter(Text& text, double from, double to, float duration, const std::string& format) {
    // The tween itself runs from 0 to 1 and the number is worked out in double. A float holds
    // whole numbers exactly only up to 16,777,216, so tweening a large score directly would show
    // wrong digits. From 100 to 300, t = 0.25 shows 150.
    return Tweens::Float(0.0f, 1.0f, duration,
                         [&text, from, to, format](float t) {
                             double value = from + (to - from) * static_cast<double>(t);
                             text.SetText(Format::Number(value, format));
                         })
        .SetTarget(text);
}

Tween TweenTypeText(Text& text, const std::string& fullText, float charactersPerSecond) {
    auto starts = CodePointStarts(fullText);
    float count = static_cast<float>(starts.size());
    // A speed of zero or less gives a duration of 0 rather than a division by zero. 12 characters
    // at 4 a second take 3 seconds.
    float duration = charactersPerSecond > 0 ? count / charactersPerSecond : 0.0f;
    // Cleared during this call, so the old text does not stay visible until the tween's first
    // step.
    text.SetText("");
    // The float counts characters shown, not bytes. Linear ease keeps the typing speed constant,
    // where the default ease would slow down towards the end.
    return Tweens::Float(0.0f, count, duration,
                         [&text, fullText, starts](float shown) {
                             // The small addition makes up for float rounding: a count that
                             // arrives as 2.99995 still shows 3 characters instead of lagging one
                             // behind.
                             auto n = static_cast<size_t>(std::floor(shown + 1e-4f));
                             // starts[n] is the byte offset of the first character still hidden,
                             // so it is also the length of the visible part. Once n reaches the
                             // character count there is no such entry and the full text is used,
                             // which also covers an empty text.
                             text.SetText(n >= starts.size() ? fullText : fullText.substr(0, starts[n]));
                         })
        .SetEase(Ease::Linear)
        .SetTarget(text);
}

Tween TweenVolume(AudioSource& source, float end, float duration) {
    return Tweens::To([&source] { return source.Volume(); }, [&source](float v) { source.SetVolume(v); }, end,
                      duration)
        .SetTarget(source);
}

Tween TweenPitch(AudioSource& source, float end, float duration) {
    return Tweens::To([&source] { return source.Pitch(); }, [&source](float v) { source.SetPitch(v); }, end,
                      duration)
        .SetTarget(source);
}

Tween TweenIntensity(Light& light, float end, float duration) {
    return Tweens::To([&light] { return light.Intensity(); }, [&light](float v) { light.SetIntensity(v); },
                      end, duration)
        .SetTarget(light);
}

Tween TweenColor(Material& material, const std::string& property, const Color& end, float duration) {
    // Both lambdas keep their own copy of the property name, as the caller's string may be gone by
    // the first step.
    return Tweens::To([&material, property] { return material.GetColor(property); },
                      [&material, property](const Color& c) { material.SetColor(property, c); }, end,
                      duration)
        .SetTarget(material);
}

Tween TweenFloat(Material& material, const std::string& property, float end, float duration) {
    return Tweens::To([&material, property] { return material.GetFloat(property); },
                      [&material, property](float v) { material.SetFloat(property, v); }, end, duration)
        .SetTarget(material);
}

Tween TweenFieldOfView(Camera& camera, float end, float duration) {
    return Tweens::To([&camera] { return camera.FieldOfView(); },
                      [&camera](float v) { camera.SetFieldOfView(v); }, end, duration)
        .SetTarget(camera);
}

} // namespace engine

#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioSource;
class Camera;
class CanvasGroup;
class Graphic;
class Image;
class Light;
class Material;
class RectTransform;
class Text;

// Shortcuts for the engine's UI, audio, light, material and camera types. Each tweens one property from
// its current value and makes the object the target, so KillByTarget finds it and the object's
// destruction ends the tween without calling into it.

Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
Tween DOColor(Graphic& graphic, const Color& end, float duration);
// Alpha of a graphic's colour only.
Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOFillAmount(Image& image, float end, float duration);
Tween DOAnchorPos(RectTransform& rect, const glm::vec2& end, float duration, bool snapping = false);
Tween DOSizeDelta(RectTransform& rect, const glm::vec2& end, float duration, bool snapping = false);
Tween DOCharacterSpacing(Text& text, float end, float duration);
// Counts the text's number from `from` to `to`, written with the number format ("N0", "0.00", ...).
Tween DOCounter(Text& text, double from, double to, float duration, const std::string& format = "N0");
// Types the text out at this many characters (UTF-8 code points) a second, from empty.
Tween DOTypeText(Text& text, const std::string& fullText, float charactersPerSecond);
Tween DOVolume(AudioSource& source, float end, float duration);
Tween DOPitch(AudioSource& source, float end, float duration);
Tween DOIntensity(Light& light, float end, float duration);
Tween DOColor(Material& material, const std::string& property, const Color& end, float duration);
Tween DOFloat(Material& material, const std::string& property, float end, float duration);
Tween DOFieldOfView(Camera& camera, float end, float duration);

} // namespace engine

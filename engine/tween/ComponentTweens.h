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

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration);
Tween TweenColor(Graphic& graphic, const Color& end, float duration);
// Alpha of a graphic's colour only.
Tween TweenFade(Graphic& graphic, float endAlpha, float duration);
Tween TweenFillAmount(Image& image, float end, float duration);
Tween TweenAnchorPos(RectTransform& rect, const glm::vec2& end, float duration, bool snapping = false);
Tween TweenSizeDelta(RectTransform& rect, const glm::vec2& end, float duration, bool snapping = false);
Tween TweenCharacterSpacing(Text& text, float end, float duration);
// Counts the text's number from `from` to `to`, written with the number format ("N0", "0.00", ...).
Tween TweenCounter(Text& text, double from, double to, float duration, const std::string& format = "N0");
// Types the text out at this many characters (UTF-8 code points) a second, from empty.
Tween TweenTypeText(Text& text, const std::string& fullText, float charactersPerSecond);
Tween TweenVolume(AudioSource& source, float end, float duration);
Tween TweenPitch(AudioSource& source, float end, float duration);
Tween TweenIntensity(Light& light, float end, float duration);
Tween TweenColor(Material& material, const std::string& property, const Color& end, float duration);
Tween TweenFloat(Material& material, const std::string& property, float end, float duration);
Tween TweenFieldOfView(Camera& camera, float end, float duration);

} // namespace engine

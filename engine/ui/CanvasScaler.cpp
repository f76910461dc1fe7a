/*
 * Works out a canvas scale factor from the screen size and hands it over indirectly: setters store
 * a value and call Apply, which makes the canvas place itself and ask ComputeScaleFactor in
 * return.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode value) {
    uiScaleMode = value;
    Apply();
}
void CanvasScaler::SetReferenceResolution(const glm::vec2& value) {
    referenceResolution = value;
    Apply();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode value) {
    screenMatchMode = value;
    Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
    Apply();
}
void CanvasScaler::SetScaleFactor(float value) {
    scaleFactor = std::max(value, 0.01f);
    Apply();
}
void CanvasScaler::SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit = value;
    Apply();
}

float CanvasScaler::ComputeScaleFactor(const glm::vec2& screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Sizes of zero or less would break the divisions and logarithms below, so they give a neutral
    // factor.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space makes 0.5 treat a doubled width and a halved height alike.
    float logScale = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * matchWidthOrHeight;
    // With reference 1080 by 1920, screen 2160 by 1920 and match 0.5, the ratios 2 and 1 have logs
    // 1 and 0, giving 2^0.5, about 1.41.
    return std::pow(2.0f, logScale);
}

void CanvasScaler::Apply() {
    // Values set while disabled are only stored; OnEnable applies them later.
    if (!IsActiveAndEnabled()) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdatePlacement();
}

void CanvasScaler::OnEnable() {
    Apply();
}

void CanvasScaler::OnDisable() {
    // Writes fixed defaults, so a factor given to the canvas before the scaler took over does not
    // come back.
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->SetReferencePixelsPerUnit(100.0f);
        canvas->SetScaleFactor(1.0f);
    }
}

} // namespace engine

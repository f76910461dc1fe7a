#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// Sets the scale factor of the root canvas on its object.
//
// ScaleWithScreenSize (the default) scales the canvas so that a screen of the reference resolution
// (1080×1920) gets scale 1: matching the width gives screen width / reference width, matching the height
// screen height / reference height, and a match value in between blends the two logarithmically (0 =
// width, 1 = height). Expand takes the smaller of the two ratios (the whole reference fits), Shrink the
// larger. ConstantPixelSize uses the scaler's own scale factor.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return uiScaleMode; }
    void SetUiScaleMode(ScaleMode value);
    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const glm::vec2& value);
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode value);
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    // The factor of ConstantPixelSize.
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value);

    float ComputeScaleFactor(const glm::vec2& screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
};

} // namespace engine

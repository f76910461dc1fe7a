#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;

// Sizes its own rectangle to the layout size of its object's layout elements (a text's preferred size,
// a group's totals) along each axis it fits, keeping the current anchors. Runs in the layout pass; the
// two setters can also be called directly (they measure first).
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value);
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    void SetDirty();

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace engine

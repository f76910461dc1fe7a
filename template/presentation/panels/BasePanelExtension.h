#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "template/presentation/panels/IPanelExtension.h"

namespace templ {

// The base of the panel's animation extensions. Every tween and sequence an extension starts carries its
// instance id, so a new call in either direction stops whatever it was playing.
//
// A new call clears both busy flags before it sets its own: the sequence it stopped never reaches its end
// callback, and a panel routine waiting on that flag would otherwise wait forever. A sequence that ends
// without reaching its callback (its target destroyed) clears its flag too.
class BasePanelExtension : public engine::Behaviour, public IPanelExtension {
public:
    // Null once the panel is gone: a listed extension may live on another object.
    IPanel* Panel() const final { return engine::IsAlive(panelLife) ? panel : nullptr; }
    engine::CanvasGroup* GetCanvasGroup() const final { return canvasGroup.Get(); }
    engine::RectTransform* GetRectTransform() const final { return rectTransform.Get(); }
    int64_t InstanceID() const final { return GetInstanceID(); }
    bool IsInitialized() const final { return isInitialized; }
    bool IsAppearing() const final { return isAppearing; }
    bool IsDisappearing() const final { return isDisappearing; }
    // The base's own timing values; each kind answers with its settings fields.
    float AppearDuration() const override { return appearDurationValue; }
    float DisappearDuration() const override { return disappearDurationValue; }
    float AppearDelay() const override { return appearDelayValue; }
    float DisappearDelay() const override { return disappearDelayValue; }
    void SetAppearDuration(float value) { appearDurationValue = value; }
    void SetDisappearDuration(float value) { disappearDurationValue = value; }
    void SetAppearDelay(float value) { appearDelayValue = value; }
    void SetDisappearDelay(float value) { disappearDelayValue = value; }

    void Initialize(IPanel* iPanel) final;

protected:
    // The kind's start state, applied once by Initialize.
    virtual void ApplyStartState() = 0;

    // Stops this extension's tweens, clears both flags and marks the new direction busy.
    void Begin(bool appearing);
    // A sequence tagged with the instance id, tied to this extension's life.
    engine::Sequence NewSequence();
    // Ends the sequence with a callback that clears the direction's flag.
    void Finish(engine::Sequence& sequence, bool appearing);

private:
    IPanel* panel = nullptr;
    engine::WeakLife panelLife;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    bool isInitialized = false;
    bool isAppearing = false;
    bool isDisappearing = false;
    // Counts the sequences started, so that only the latest one may clear a flag.
    int generation = 0;
    float appearDelayValue = 0.0f;
    float disappearDelayValue = 0.0f;
    float appearDurationValue = 0.0f;
    float disappearDurationValue = 0.0f;
};

} // namespace templ

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "template/presentation/panels/IPanel.h"
#include "template/presentation/panels/IPanelExtension.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace templ {

class BasePanelExtension;

// The base of every screen element: one-time set-up at creation, registration with the panel service,
// and the appear and disappear routines that drive the child panels and extensions, wait for them and
// raise the four events. Subclasses specialise it only through the protected hooks.
//
// Each direction guards only against itself. When the two overlap, the routine of the direction that was
// called last finishes with its end steps; the other one only clears its busy flag, so a panel last told
// to disappear ends hidden (its post-disappear hook run) and one last told to appear ends shown.
class BasePanel : public engine::Behaviour, public virtual IPanel {
public:
    using IPanel::Appear;
    using IPanel::Disappear;

    // Scene data.
    std::vector<engine::Ref<BasePanel>> panels;
    // Extensions on other objects; those on the panel's own object are found by themselves.
    std::vector<engine::Ref<BasePanelExtension>> extensions;
    bool centerOnCamera = false;
    engine::Event<> onPreAppear;
    engine::Event<> onPostAppear;
    engine::Event<> onPreDisappear;
    engine::Event<> onPostDisappear;

    bool IsInitialized() const final { return isInitialized; }
    bool IsVisible() const final { return isVisible; }
    bool IsAppearing() const final { return isAppearing; }
    bool IsDisappearing() const final { return isDisappearing; }
    engine::Canvas* GetCanvas() const final { return canvas.Get(); }
    engine::CanvasGroup* GetCanvasGroup() const final { return canvasGroup.Get(); }
    engine::RectTransform* GetRectTransform() const final { return rectTransform.Get(); }
    std::vector<IPanel*> Panels() const final;
    std::vector<IPanelExtension*> Extensions() const final;
    engine::Event<>& OnPreAppear() final { return onPreAppear; }
    engine::Event<>& OnPostAppear() final { return onPostAppear; }
    engine::Event<>& OnPreDisappear() final { return onPreDisappear; }
    engine::Event<>& OnPostDisappear() final { return onPostDisappear; }
    void Appear(std::optional<float> delay, std::optional<float> duration) final;
    void Disappear(std::optional<float> delay, std::optional<float> duration) final;
    void SetActive(bool isActive = true) final;
    void SetInteractible(bool isInteractable = true) final;

    // Creation: set-up, then registration with the panel service.
    void Awake() override;
    // A routine stopped by deactivation leaves no busy flag behind, so the panel can appear again.
    void OnDisable() override;
    // Overrides call this first.
    void OnDestroy() override;

protected:
    virtual void Initialize() {}
    virtual void PreAppear() {}
    virtual engine::Routine CRAppearProgress();
    virtual void PostAppear() {}
    virtual void PreDisappear() {}
    virtual engine::Routine CRDisappearProgress();
    virtual void PostDisappear() {}

    void SetIsInitialized(bool value) { isInitialized = value; }
    void SetIsVisible(bool value) { isVisible = value; }
    void SetIsAppearing(bool value) { isAppearing = value; }
    void SetIsDisappearing(bool value) { isDisappearing = value; }

private:
    struct ExtensionEntry {
        IPanelExtension* extension = nullptr;
        engine::WeakLife life;
    };

    void InternalInitialize();
    engine::Routine CRAppear(std::optional<float> delay, std::optional<float> duration);
    engine::Routine CRDisappear(std::optional<float> delay, std::optional<float> duration);
    void SetCanvasState(bool isEnabled = true);
    void SetBlocksRaycasts(bool blocksRaycasts = true);
    // Destroyed extensions and children count as idle, so no routine waits on them.
    bool AnyExtension(bool (IPanelExtension::*busy)() const) const;
    bool AnyChild(bool (IPanel::*busy)() const) const;

    bool isInitialized = false;
    bool isVisible = false;
    bool isAppearing = false;
    bool isDisappearing = false;
    // The direction of the latest Appear or Disappear call, dropped calls included.
    bool lastCallAppears = false;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<engine::Ref<BasePanel>> childPanels;
    std::vector<ExtensionEntry> panelExtensions;
};

} // namespace templ

#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace templ {

class IPanelExtension;

// A screen element as the rest of the game sees it. Appear and Disappear return at once; the routine's
// first steps (its pre hook and events) have run by then. Delay and duration are handed on unchanged to
// the child panels and extensions, never used by the panel itself.
class IPanel {
public:
    virtual ~IPanel() = default;

    virtual bool IsInitialized() const = 0;
    // The last appear routine ended and no disappear routine has ended since.
    virtual bool IsVisible() const = 0;
    virtual bool IsAppearing() const = 0;
    virtual bool IsDisappearing() const = 0;
    virtual engine::Canvas* GetCanvas() const = 0;
    virtual engine::CanvasGroup* GetCanvasGroup() const = 0;
    virtual engine::RectTransform* GetRectTransform() const = 0;
    // Live child panels and extensions, in the order they are driven.
    virtual std::vector<IPanel*> Panels() const = 0;
    virtual std::vector<IPanelExtension*> Extensions() const = 0;

    virtual engine::Event<>& OnPreAppear() = 0;
    virtual engine::Event<>& OnPostAppear() = 0;
    virtual engine::Event<>& OnPreDisappear() = 0;
    virtual engine::Event<>& OnPostDisappear() = 0;

    void Appear() { Appear(std::nullopt, std::nullopt); }
    void Appear(float duration) { Appear(std::nullopt, duration); }
    void AppearDelayed(float delay) { Appear(delay, std::nullopt); }
    // Starts the appear routine unless one is running.
    virtual void Appear(std::optional<float> delay, std::optional<float> duration) = 0;
    void Disappear() { Disappear(std::nullopt, std::nullopt); }
    void Disappear(float duration) { Disappear(std::nullopt, duration); }
    void DisappearDelayed(float delay) { Disappear(delay, std::nullopt); }
    // Starts the disappear routine unless one is running.
    virtual void Disappear(std::optional<float> delay, std::optional<float> duration) = 0;

    // The scene object only: no flag, no hook.
    virtual void SetActive(bool isActive = true) = 0;
    // The canvas group's interactable flag, when there is a canvas group.
    virtual void SetInteractible(bool isInteractable = true) = 0;
};

} // namespace templ

#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace templ {

class IPanel;

// How a panel drives one of its animation extensions; every kind implements it through
// BasePanelExtension. An absent delay or duration lets the extension use its own setting.
class IPanelExtension {
public:
    virtual ~IPanelExtension() = default;

    virtual IPanel* Panel() const = 0;
    virtual engine::CanvasGroup* GetCanvasGroup() const = 0;
    virtual engine::RectTransform* GetRectTransform() const = 0;
    virtual int64_t InstanceID() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsAppearing() const = 0;
    virtual bool IsDisappearing() const = 0;
    virtual float AppearDuration() const = 0;
    virtual float DisappearDuration() const = 0;
    virtual float AppearDelay() const = 0;
    virtual float DisappearDelay() const = 0;
    virtual void Initialize(IPanel* iPanel) = 0;
    virtual void Appear(std::optional<float> delay, std::optional<float> duration) = 0;
    virtual void Disappear(std::optional<float> delay, std::optional<float> duration) = 0;
};

} // namespace templ

#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "template/presentation/currency/CurrencyScriptable.h"
#include "template/presentation/panels/BasePanel.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace templ {

class CurrencyService;
class ZuvoCurrency;
class ZuvoFlowHandler;

// The on-screen counter of one currency: shows the value, counts changes up over 1 s, widens its
// background to its text and lets flying pieces land on its icon through the ZuvoFlowHandler on the same
// object.
class CurrencyPanelHandler : public BasePanel {
public:
    static constexpr float AnimationTime = 1.0f;

    // Scene data.
    engine::Ref<CurrencyScriptable> currencyScriptable;
    engine::Ref<engine::Text> currencyText;
    // Also where the flying pieces land.
    engine::Ref<engine::Image> currencyIcon;
    engine::Ref<engine::RectTransform> backgroundRect;
    float backgroundWidthModifier = 0.0f;

    // The currency shown; null when the service does not know the asset (or is gone).
    ZuvoCurrency* Currency() const;
    double ShownCurrency() const { return shownCurrency; }
    bool IsCounting() const { return currentRoutine.IsRunning(); }
    ZuvoFlowHandler* FlowHandler();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void PreAppear() override;
    void PreDisappear() override;

private:
    void OnDissappearOrDisable();
    void OnCurrencyUpdate(double value);
    void OnVisibleCurrencyUpdate(double change, bool isInstant);
    void OnCurrencyUpdateZuvoFlow(double change, glm::vec2 from, std::function<void()> onComplete,
                                  std::uint32_t zuvoAmountOverride);
    void OnZuvoReach(double amount);
    void StopCounting();
    // Makes the newest shown counter of the currency the one that takes its flying pieces.
    void HandFlowToNewestCounter();
    engine::Routine CurrencyUpdateRoutine(double targetCurrency);
    engine::Routine BackgroundRoutine();

    engine::Ref<ZuvoFlowHandler> _flowHandler;
    engine::RoutineHandle currentRoutine;
    engine::RoutineHandle backgroundResize; // one end-of-frame resize covers every text change of the frame
    double shownCurrency = 0.0;
    double animatingCurrency = 0.0;
    // The service owns the currency: the pointer holds while the service lives.
    engine::Ref<CurrencyService> service;
    ZuvoCurrency* currency = nullptr;
    bool isInitialized = false;
};

} // namespace templ

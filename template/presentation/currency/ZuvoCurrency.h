#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "template/presentation/currency/CurrencyScriptable.h"

namespace templ {

class CurrencyPanelHandler;

// One currency. Its value lives in the save store, never in this object, and can never go below 0.
// Listeners hear of every change either as something a counter shows (at once or counting up) or as
// flying pieces that carry the change to a counter.
class ZuvoCurrency {
public:
    static constexpr const char* SaveKeyPrefix = "Zuvo.CurrencyService.Currencies.";

    explicit ZuvoCurrency(CurrencyScriptable* currencyScriptable);
    ZuvoCurrency(const ZuvoCurrency&) = delete;
    ZuvoCurrency& operator=(const ZuvoCurrency&) = delete;

    CurrencyScriptable* GetCurrencyScriptable() const { return currencyScriptable.Get(); }
    void SetCurrencyScriptable(CurrencyScriptable* value) { currencyScriptable = value; }
    // The asset's key, empty without an asset.
    std::string Key() const;
    std::string SaveKey() const;

    // (change, isAnimated)
    engine::Event<double, bool> OnVisibleCurrencyUpdate;
    // (change, from in root-canvas space, onComplete, piece count or 0 for automatic)
    engine::Event<double, glm::vec2, std::function<void()>, std::uint32_t> OnCurrencyUpdateZuvoFlow;

    // The stored value; 0 when absent or when no save store is found.
    double Currency() const;
    // Store the amount (at least 0) and return the stored value. The change reported is the stored value
    // minus the previous one, so a clamped amount reports what really changed.
    double SetCurrency(double amount, bool isAnimated = false);
    double SetCurrency(double amount, glm::vec2 senderPos, std::function<void()> onComplete = {},
                       std::uint32_t zuvoFlowOverride = 0);
    void AddCurrency(double amount, bool isAnimated = false);
    void AddCurrency(double amount, glm::vec2 senderPos, std::function<void()> onComplete = {},
                     std::uint32_t zuvoFlowOverride = 0);

    // The counters now shown that take this currency's flying pieces, oldest first. The newest one is the
    // only listener of OnCurrencyUpdateZuvoFlow, so one change flies once; when it hides, the next newest
    // takes over.
    std::vector<engine::Ref<CurrencyPanelHandler>>& FlowCounters() { return flowCounters; }

private:
    // Stores max(amount, 0) and gives the change.
    double Store(double amount);

    engine::Ref<CurrencyScriptable> currencyScriptable;
    std::vector<engine::Ref<CurrencyPanelHandler>> flowCounters;
};

} // namespace templ

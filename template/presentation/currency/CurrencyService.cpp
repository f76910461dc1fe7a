/*
 * Keeps the currencies that Initialize builds from the settings and finds them by index, key or
 * asset; lookups before Initialize meet an empty list and give null.
 */
#include "template/presentation/currency/CurrencyService.h"

#include <stdexcept>

namespace templ {

ZuvoCurrency* CurrencyService::GetCurrency(int index) {
    // Tested before the range, so index 0 with no currencies gives null instead of throwing, and
    // AddLevelCompleteCurrency then does nothing.
    if (currencies.empty()) return nullptr;
    if (index < 0 || index >= CurrencyCount())
        throw std::out_of_range("Currency index " + std::to_string(index) + " is out of range.");
    return currencies[static_cast<size_t>(index)].get();
}

ZuvoCurrency* CurrencyService::GetCurrency(const std::string& key) {
    for (const auto& currency : currencies)
        if (currency->GetCurrencyScriptable() && currency->Key() == key) return currency.get();
    return nullptr;
}

ZuvoCurrency* CurrencyService::GetCurrency(const CurrencyScriptable* scriptable) {
    if (!scriptable) return nullptr;
    for (const auto& currency : currencies)
        if (currency->GetCurrencyScriptable() == scriptable) return currency.get();
    return nullptr;
}

void CurrencyService::AddLevelCompleteCurrency() {
    if (ZuvoCurrency* currency = GetCurrency(0)) currency->AddCurrency(levelCompleteCurrency, false);
}

void CurrencyService::Initialize() {
    BaseService::Initialize();
    // Destroys the old currencies, so pointers got earlier from GetCurrency must not be used after
    // this.
    currencies.clear();
    ZuvoSettings* settings = Settings();
    if (!settings) return;
    for (const auto& asset : settings->CurrencyScriptables())
        currencies.push_back(std::make_unique<ZuvoCurrency>(asset.Get()));
}

} // namespace templ

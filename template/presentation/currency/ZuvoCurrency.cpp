/*
 * Reads and writes one currency's value in the save store and tells listeners what changed. Both
 * SetCurrency overloads store first and then raise one event: the flag overload the visible one,
 * the position overload the flow one. AddCurrency reads the stored value, adds to it and goes
 * through the matching SetCurrency.
 */
#include "template/presentation/currency/ZuvoCurrency.h"

#include <utility>

#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"

namespace templ {

ZuvoCurrency::ZuvoCurrency(CurrencyScriptable* currencyScriptable) : currencyScriptable(currencyScriptable) {}

std::string ZuvoCurrency::Key() const {
    const CurrencyScriptable* asset = currencyScriptable.Get();
    return asset ? asset->key : std::string();
}

std::string ZuvoCurrency::SaveKey() const {
    return std::string(SaveKeyPrefix) + Key();
}

double ZuvoCurrency::Currency() const {
    SaveService* store = Zuvo::GetService<SaveService>();
    return store ? store->Get<double>(SaveKey(), 0.0) : 0.0;
}

double ZuvoCurrency::Store(double amount) {
    const double old = Currency();
    // Written so that NaN is stored as 0 too.
    const double kept = amount > 0.0 ? amount : 0.0;
    if (SaveService* store = Zuvo::GetService<SaveService>()) store->Set<double>(SaveKey(), kept);
    // Read back rather than computed from kept, so without a store the change is 0. With 30
    // stored, adding -50 asks for -20, keeps 0 and reports -30, not -50.
    return Currency() - old;
}

double ZuvoCurrency::SetCurrency(double amount, bool isAnimated) {
    const double change = Store(amount);
    // Sent after storing, so a listener that reads Currency() gets the new value.
    if (OnVisibleCurrencyUpdate.HasListeners()) OnVisibleCurrencyUpdate.Invoke(change, isAnimated);
    return Currency();
}

double ZuvoCurrency::SetCurrency(double amount, glm::vec2 senderPos, std::function<void()> onComplete,
                                 std::uint32_t zuvoFlowOverride) {
    const double change = Store(amount);
    if (OnCurrencyUpdateZuvoFlow.HasListeners())
        OnCurrencyUpdateZuvoFlow.Invoke(change, senderPos, std::move(onComplete), zuvoFlowOverride);
    return Currency();
}

void ZuvoCurrency::AddCurrency(double amount, bool isAnimated) {
    SetCurrency(Currency() + amount, isAnimated);
}

void ZuvoCurrency::AddCurrency(double amount, glm::vec2 senderPos, std::function<void()> onComplete,
                               std::uint32_t zuvoFlowOverride) {
    SetCurrency(Currency() + amount, senderPos, std::move(onComplete), zuvoFlowOverride);
}

} // namespace templ

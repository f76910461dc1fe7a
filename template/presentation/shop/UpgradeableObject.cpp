/*
 * Keeps an item's active and unlocked flags in the save service and compares its price with
 * currency 0. The flags are not cached here, so a change through one object shows in another with
 * the same id. Without the save service flags read false and writes are dropped.
 */
#include "template/presentation/shop/UpgradeableObject.h"

#include "engine/core/Culture.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/extensions/StringExtensions.h"
#include "template/presentation/currency/CurrencyService.h"

namespace templ {

namespace {
bool ReadFlag(const std::string& key) {
    SaveService* store = Zuvo::GetService<SaveService>();
    return store && store->Get<bool>(key, false);
}

void WriteFlag(const std::string& key, bool value) {
    if (SaveService* store = Zuvo::GetService<SaveService>()) store->Set<bool>(key, value);
}
} // namespace

// "Red Ball" becomes "redball", so ids that differ only in case or white space share their flags.
std::string UpgradeableObject::SaveKeyPrefix() const {
    const std::string id = engine::Culture::ToLowerInvariant(
        StringExtensions::EscapeURL(StringExtensions::RemoveAllWhiteSpaces(objectID)));
    return KeyPrefix + id;
}

bool UpgradeableObject::IsActive() const {
    return ReadFlag(IsActiveKey());
}

void UpgradeableObject::SetIsActive(bool value) const {
    WriteFlag(IsActiveKey(), value);
}

bool UpgradeableObject::IsUnlocked() const {
    return ReadFlag(IsUnlockedKey());
}

void UpgradeableObject::SetIsUnlocked(bool value) const {
    WriteFlag(IsUnlockedKey(), value);
}

bool UpgradeableObject::CanAfford() const {
    CurrencyService* currencies = Zuvo::GetService<CurrencyService>();
    ZuvoCurrency* currency = currencies ? currencies->GetCurrency(0) : nullptr;
    // A balance equal to the price is enough, but even a free object needs the currency to exist.
    return currency && currency->Currency() >= Price;
}

} // namespace templ

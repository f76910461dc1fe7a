#pragma once

#include <memory>
#include <string>
#include <vector>

#include "template/foundation/BaseService.h"
#include "template/presentation/currency/ZuvoCurrency.h"

namespace templ {

// Holds one ZuvoCurrency per currency asset of the template settings, in their order. Currency 0 is the
// shop's, the level reward's and the debug options'.
class CurrencyService : public BaseService<CurrencyService> {
public:
    static constexpr bool kOnePerObject = true;

    // Scene data: the level reward.
    int levelCompleteCurrency = 0;

    int LevelCompleteCurrency() const { return levelCompleteCurrency; }

    // Null when there is no currency; an index outside the list throws std::out_of_range.
    ZuvoCurrency* GetCurrency(int index = 0);
    // The first currency whose asset has this key (ordinal), or null.
    ZuvoCurrency* GetCurrency(const std::string& key);
    ZuvoCurrency* GetCurrency(const char* key) { return GetCurrency(std::string(key)); }
    // The first currency made from this very asset, or null.
    ZuvoCurrency* GetCurrency(const CurrencyScriptable* scriptable);
    int CurrencyCount() const { return static_cast<int>(currencies.size()); }

    // Pays the level reward into currency 0, counted up on its counters.
    void AddLevelCompleteCurrency();

    void Initialize() override;

private:
    std::vector<std::unique_ptr<ZuvoCurrency>> currencies;
};

} // namespace templ

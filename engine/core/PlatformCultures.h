#pragma once

#include <string>
#include <vector>

namespace engine {

// A region as its own culture describes it: its code and its currency.
struct RegionInfo {
    std::string name;              // "US"
    std::string isoCurrencySymbol; // "USD"
    std::string currencySymbol;    // "$", in the culture's own language
};

// A culture of the platform that names a language and a region ("en-US"), never a language alone.
struct SpecificCulture {
    std::string name;
    RegionInfo region;
};

// The platform's cultures, taken from ICU: every locale it has data for that has a region with a currency
// (so not "en" or the world region "en-001"), in ICU's order, with its region's currency code and the
// symbol in the culture's own language. Built once, on first use.
class PlatformCultures {
public:
    static const std::vector<SpecificCulture>& Specific();
};

} // namespace engine

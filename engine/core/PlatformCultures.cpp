/*
 * Walks ICU's available locales once and keeps those that Describe can give a region, a
 * three-letter currency code and a symbol. Locales that fail one of these steps are left out.
 * ICU's UTF-16 texts are turned into UTF-8 on the way.
 */
#include "engine/core/PlatformCultures.h"

#include <optional>

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

namespace engine {

namespace {

std::string Utf8(const UChar* text, int32_t length) {
    if (!text || length <= 0) return {};
    int32_t needed = 0;
    UErrorCode error = U_ZERO_ERROR;
    // Called without a buffer only to learn the length. This reports a buffer overflow, so the
    // error is reset before the real call; ICU functions do nothing when handed a failure.
    u_strToUTF8(nullptr, 0, &needed, text, length, &error);
    std::string out(static_cast<size_t>(needed), '\0');
    error = U_ZERO_ERROR;
    u_strToUTF8(out.data(), needed, &needed, text, length, &error);
    return U_FAILURE(error) ? std::string() : out;
}

std::optional<SpecificCulture> Describe(const char* locale) {
    char country[ULOC_COUNTRY_CAPACITY] = {};
    UErrorCode error = U_ZERO_ERROR;
    uloc_getCountry(locale, country, ULOC_COUNTRY_CAPACITY, &error);
    if (U_FAILURE(error) || country[0] == '\0') return std::nullopt; // a neutral culture

    // Three letters and the terminator.
    UChar code[4] = {};
    error = U_ZERO_ERROR;
    const int32_t codeLength = ucurr_forLocale(locale, code, 4, &error);
    if (U_FAILURE(error) || codeLength != 3) return std::nullopt; // a region without a currency

    UBool isChoiceFormat = false;
    int32_t symbolLength = 0;
    error = U_ZERO_ERROR;
    const UChar* symbol =
        ucurr_getName(code, locale, UCURR_SYMBOL_NAME, &isChoiceFormat, &symbolLength, &error);
    if (U_FAILURE(error)) return std::nullopt;

    char tag[ULOC_FULLNAME_CAPACITY] = {};
    error = U_ZERO_ERROR;
    // Turns ICU's underscores into hyphens, "en_US" into "en-US". If that fails, the ICU name is
    // kept rather than dropping the culture.
    uloc_toLanguageTag(locale, tag, ULOC_FULLNAME_CAPACITY, false, &error);

    SpecificCulture culture;
    culture.name = U_SUCCESS(error) ? tag : locale;
    culture.region.name = country;
    culture.region.isoCurrencySymbol = Utf8(code, codeLength);
    culture.region.currencySymbol = Utf8(symbol, symbolLength);
    return culture;
}

} // namespace

const std::vector<SpecificCulture>& PlatformCultures::Specific() {
    // The static's initializer runs once even when threads race here, and the returned reference
    // stays valid until exit.
    static const std::vector<SpecificCulture> cultures = [] {
        std::vector<SpecificCulture> out;
        const int32_t count = uloc_countAvailable();
        for (int32_t i = 0; i < count; ++i)
            if (auto culture = Describe(uloc_getAvailable(i))) out.push_back(std::move(*culture));
        return out;
    }();
    return cultures;
}

} // namespace engine

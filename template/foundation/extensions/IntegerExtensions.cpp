/*
 * Turns integers into ordinals, abbreviated numbers and colours, with small list, range and power
 * helpers. Both abbreviations print values under 1000 plainly; above that the int version scales
 * in float and picks its own suffix, while the 64-bit one hands over to DoubleExtensions.
 */
#include "template/foundation/extensions/IntegerExtensions.h"

#include <cmath>

#include "engine/core/Culture.h"
#include "template/foundation/extensions/DoubleExtensions.h"
#include "template/foundation/extensions/ExtensionHelpers.h"

namespace templ {

std::string IntegerExtensions::GetOrderText(int index) {
    const std::string number = engine::Format::Int(index);
    const int r = index % 100;
    // Tested before the last digit, which would mislead here: 111 leaves 11 and gets "th", while
    // 121 leaves 21 and goes on to "st".
    if (r >= 11 && r <= 19) return number + "th";
    switch (index % 10) {
    case 1:
        return number + "st";
    case 2:
        return number + "nd";
    case 3:
        return number + "rd";
    default:
        return number + "th";
    }
}

std::string IntegerExtensions::AbbrivateNum(int num) {
    // Negative numbers of any size also leave here, so the logarithm below sees only positive
    // values.
    if (num < 1000) return engine::Format::Int(num);
    const float value = static_cast<float>(num);
    // For 2500000 the quotient is about 2.13, so n is 2, m is 2.5 and entry 1 of the table makes
    // it "2.50m".
    const int n = static_cast<int>(std::log(value) / std::log(1000.0f));
    const float m = value / static_cast<float>(std::pow(1000.0, n));
    return engine::Format::Number(m, "0.00") +
           ExtensionHelpers::CURRENCY_ABBREVATIONS()[static_cast<size_t>(n - 1)];
}

std::string IntegerExtensions::AbbrivateNum(std::uint64_t num) {
    if (num < 1000) return engine::Format::Int(num);
    return DoubleExtensions::AbbrivateNum(static_cast<double>(num));
}

std::vector<int> IntegerExtensions::AddRange(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> out;
    out.reserve(a.size() + b.size());
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

bool IntegerExtensions::Between(int x, int min, int max, bool inclusive) {
    return inclusive ? (min <= x && x <= max) : (min < x && x < max);
}

int IntegerExtensions::Pow(int val, int pow) {
    // Unsigned products wrap modulo 2^32 and share their low 32 bits with signed ones, so -2 cubed
    // still comes back as -8.
    std::uint32_t result = 1;
    for (int i = 0; i < pow; ++i)
        result *= static_cast<std::uint32_t>(val);
    return static_cast<int>(result);
}

engine::Color IntegerExtensions::ToColor(std::uint32_t colorCode) {
    // The cast keeps the lowest eight bits after the shift: 0xFF8000CC splits into 255, 128, 0 and
    // 204.
    auto byte = [colorCode](int shift) { return static_cast<std::uint8_t>(colorCode >> shift); };
    return engine::Color(engine::Color32(byte(24), byte(16), byte(8), byte(0)));
}

engine::Color IntegerExtensions::ToColor(std::int32_t colorCode) {
    return ToColor(static_cast<std::uint32_t>(colorCode));
}

} // namespace templ

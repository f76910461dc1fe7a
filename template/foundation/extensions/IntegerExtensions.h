#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace templ {

class IntegerExtensions {
public:
    // "1st", "2nd", "3rd", "4th", "11th" ... "21st", "111th"; negative remainders give "th".
    static std::string GetOrderText(int index);
    // Below 1000 the plain number; else in single precision, always with two decimals: 12.35k, 2.15b.
    static std::string AbbrivateNum(int num);
    // Below 1000 the plain number; else as DoubleExtensions::AbbrivateNum of the value: 1.23m, 18.4aa.
    static std::string AbbrivateNum(std::uint64_t num);
    static std::vector<int> AddRange(const std::vector<int>& a, const std::vector<int>& b);
    // The bounds are not reordered.
    static bool Between(int x, int min, int max, bool inclusive = false);
    // Repeated multiplication (1 for pow <= 0); an overflow wraps round instead of being undefined.
    static int Pow(int val, int pow);
    // The code read as 0xRRGGBBAA, each byte divided by 255.
    static engine::Color ToColor(std::uint32_t colorCode);
    // The same on the code's unsigned bit pattern.
    static engine::Color ToColor(std::int32_t colorCode);
};

} // namespace templ

#pragma once

#include <string>

namespace templ {

class DoubleExtensions {
public:
    // Below 1000 (negatives included) the number in the "N0" format; else three significant digits and the
    // suffix of its power of 1000: 1.50k, 12.3k, 123k, 1.00m ... 179ds. NaN and infinities give the culture's
    // symbols. Texts follow the current culture.
    static std::string AbbrivateNum(double num);
    // Rounded to a whole number without separators; "0" when that text is empty.
    static std::string ToIntString(double num);
    // val multiplied by itself pow times (1 for pow <= 0).
    static double Pow(double val, int pow);
    static double Clamp(double val, double min, double max);
};

} // namespace templ

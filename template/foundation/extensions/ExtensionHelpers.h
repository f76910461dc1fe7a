#pragma once

#include <array>
#include <string>

namespace templ {

class ExtensionHelpers {
public:
    // The big-number suffixes: "k", "m", "b", "t", "q", then "aa" to "zz" (first letter major). Entry n - 1
    // is the suffix of a value whose power of 1000 is n. Built once, on first use.
    static const std::array<std::string, 681>& CURRENCY_ABBREVATIONS();
};

} // namespace templ

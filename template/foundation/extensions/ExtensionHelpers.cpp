#include "template/foundation/extensions/ExtensionHelpers.h"

namespace templ {

const std::array<std::string, 681>& ExtensionHelpers::CURRENCY_ABBREVATIONS() {
    static const std::array<std::string, 681> table = [] {
        // Built from characters, not assigned literals: GCC 12 warns -Wrestrict falsely on those.
        std::array<std::string, 681> t{"k", "m", "b", "t", "q"};
        size_t i = 5;
        for (char first = 'a'; first <= 'z'; ++first)
            for (char second = 'a'; second <= 'z'; ++second) {
                const char pair[] = {first, second};
                t[i++] = std::string(pair, 2);
            }
        return t;
    }();
    return table;
}

} // namespace templ

#include "template/foundation/extensions/ExtensionHelpers.h"

namespace templ {

const std::array<std::string, 681>& ExtensionHelpers::CURRENCY_ABBREVATIONS() {
    static const std::array<std::string, 681> table = [] {
        std::array<std::string, 681> t;
        t[0] = "k";
        t[1] = "m";
        t[2] = "b";
        t[3] = "t";
        t[4] = "q";
        size_t i = 5;
        for (char first = 'a'; first <= 'z'; ++first)
            for (char second = 'a'; second <= 'z'; ++second)
                t[i++] = std::string{first, second};
        return t;
    }();
    return table;
}

} // namespace templ

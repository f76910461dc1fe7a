#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A rich-text link of a text, written <link="id">text</link> (the identifier may also be in single
// quotes or bare): its identifier and the code points of its text [start, end) in the text as written.
// An opening tag without a closing one runs to the end of the text.
struct TextLink {
    std::string id;
    size_t start = 0;
    size_t end = 0;

    // Every link of the code points, in order.
    static std::vector<TextLink> Parse(std::u32string_view text);
};

} // namespace engine

/*
 * Scans code points for link tags from left to right and records each link's identifier and text
 * range.
 */
#include "engine/ui/TextLink.h"

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr std::u32string_view openTag = U"<link=";
constexpr std::u32string_view closeTag = U"</link>";

// The identifier of an opening tag's value: "id", 'id' or id.
std::u32string_view TagValue(std::u32string_view value) {
    // The size check keeps a lone quote from counting as both its opening and closing one.
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

std::vector<TextLink> TextLink::Parse(std::u32string_view text) {
    std::vector<TextLink> links;
    size_t at = 0;
    while ((at = text.find(openTag, at)) != std::u32string_view::npos) {
        const size_t valueStart = at + openTag.size();
        const size_t tagEnd = text.find(U'>', valueStart);
        // An opening tag that is never finished ends the scan, keeping the links already found.
        if (tagEnd == std::u32string_view::npos) break;
        const size_t close = text.find(closeTag, tagEnd + 1);
        const size_t end = close == std::u32string_view::npos ? text.size() : close;
        links.push_back(
            {Utf8::Encode(TagValue(text.substr(valueStart, tagEnd - valueStart))), tagEnd + 1, end});
        // Resuming after the closing tag means an opening tag inside a link's text starts no link
        // of its own, so ranges never overlap.
        at = close == std::u32string_view::npos ? text.size() : close + closeTag.size();
    }
    return links;
}

} // namespace engine

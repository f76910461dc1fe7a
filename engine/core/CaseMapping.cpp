/*
 * Maps the case of UTF-8 text through ICU. ToUpper and ToLower hand the whole text to Map, while
 * ToTitleCase finds the words itself, title-cases one letter of each through Map and lower-cases
 * the letters after it through ToLower. The ICU maps are opened on first use and shared from then
 * on, and the title-case call runs under TitleLock. When a map cannot be opened or a call fails,
 * Map gives the text back as it was.
 */
#include "engine/core/CaseMapping.h"

#include <memory>
#include <mutex>

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace engine {

namespace {

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};
using CaseMap = std::unique_ptr<UCaseMap, CaseMapCloser>;

// Null on failure, which Map takes as "leave the text alone".
CaseMap Open(uint32_t options) {
    UErrorCode error = U_ZERO_ERROR;
    CaseMap map(ucasemap_open("", options, &error));
    return U_FAILURE(error) ? nullptr : std::move(map);
}

using Mapper = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

int32_t Title(const UCaseMap* map, char* dest, int32_t capacity, const char* src, int32_t length,
              UErrorCode* error) {
    // The title-case call takes a non-const map (it may set up a break iterator), used from one thread.
    return ucasemap_utf8ToTitle(const_cast<UCaseMap*>(map), dest, capacity, src, length, error);
}

// The maps are read-only once made, except the title one's break iterator: callers hold the lock.
std::mutex& TitleLock() {
    static std::mutex lock;
    return lock;
}

std::string Map(const UCaseMap* map, Mapper mapper, std::string_view text) {
    if (text.empty() || !map) return std::string(text);
    const auto length = static_cast<int32_t>(text.size());
    // Mapped text can be longer than its source; the spare bytes let small growth fit in the first
    // call.
    std::string out(text.size() + 8, '\0');
    UErrorCode error = U_ZERO_ERROR;
    int32_t written = mapper(map, out.data(), static_cast<int32_t>(out.size()), text.data(), length, &error);
    // On overflow ICU still returns the full length needed, so the second call has exactly enough
    // room. The missing space for a terminating NUL is only a warning, which U_FAILURE does not
    // count.
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(written), '\0');
        // ICU calls return at once when handed a failure code, so it has to be cleared before the
        // retry.
        error = U_ZERO_ERROR;
        written = mapper(map, out.data(), written, text.data(), length, &error);
    }
    if (U_FAILURE(error)) return std::string(text);
    out.resize(static_cast<size_t>(written));
    return out;
}

const UCaseMap* Plain() {
    static const CaseMap map = Open(0);
    return map.get();
}

const UCaseMap* FirstLetter() {
    // One letter at a time: no lower-casing of what follows and no moving to the next cased letter.
    static const CaseMap map = Open(U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    return map.get();
}

bool IsWordPart(UChar32 c) {
    // U8_NEXT yields a negative value for malformed bytes. They end a word, and ToTitleCase copies
    // them through as they are.
    if (c < 0) return false;
    return u_isalpha(c) || u_isdigit(c) || (U_GET_GC_MASK(c) & (U_GC_M_MASK | U_GC_NL_MASK)) != 0 ||
           c == U'\'' || c == 0x2019;
}

bool IsLetter(UChar32 c) {
    return c >= 0 && u_isalpha(c);
}

} // namespace

std::string CaseMapping::ToUpper(std::string_view text) {
    return Map(Plain(), &ucasemap_utf8ToUpper, text);
}

std::string CaseMapping::ToLower(std::string_view text) {
    return Map(Plain(), &ucasemap_utf8ToLower, text);
}

std::string CaseMapping::ToTitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        if (!IsWordPart(c)) {
            out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
            continue;
        }
        // The word [start, end) and its first letter [letter, afterLetter).
        int32_t end = i;
        int32_t letter = IsLetter(c) ? start : -1;
        int32_t afterLetter = IsLetter(c) ? i : -1;
        bool anyLower = c >= 0 && u_islower(c);
        while (end < length) {
            int32_t at = end;
            U8_NEXT(text.data(), end, length, c);
            if (!IsWordPart(c)) {
                // Steps back before the character that ended the word, so the outer loop reads it
                // again and copies it.
                end = at;
                break;
            }
            if (letter < 0 && IsLetter(c)) {
                letter = at;
                afterLetter = end;
            }
            if (u_islower(c)) anyLower = true;
        }
        const std::string_view word =
            text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
        // "NASA" has no lower-case letter and is kept, while "nASA" has one and becomes "Nasa".
        if (!anyLower || letter < 0) {
            out.append(word);
        } else {
            const auto head = static_cast<size_t>(letter - start);
            const auto letterSize = static_cast<size_t>(afterLetter - letter);
            out.append(word.substr(0, head));
            {
                // Held for the title-case call alone; the ToLower below uses the other map and
                // needs no lock.
                std::lock_guard guard(TitleLock());
                out.append(Map(FirstLetter(), &Title, word.substr(head, letterSize)));
            }
            out.append(ToLower(word.substr(head + letterSize)));
        }
        i = end;
    }
    return out;
}

} // namespace engine

/*
 * Converts between UTF-8 bytes and code points without ever failing: whatever is malformed becomes
 * U+FFFD in either direction. Decoding reads a lead byte, gathers its continuation bytes and
 * checks the result; encoding picks the byte count from the size of the code point.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        // The smallest code point that needs this many bytes; a lower result is an overlong form,
        // such as C0 80 for zero.
        char32_t min = 0;
        if ((b & 0xE0) == 0xC0) {
            length = 2;
            cp = b & 0x1F;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            cp = b & 0x0F;
            min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            cp = b & 0x07;
            min = 0x10000;
        } else {
            // A stray continuation byte or a byte from F8 up cannot start a sequence, so it is
            // replaced alone.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int taken = 1;
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC. The loop
        // stops before a byte that does not belong, leaving it for the next round.
        while (taken < length && i + taken < n &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        if (taken < length || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // A cut-off sequence skips just the bytes it used, so E2 82 41 gives U+FFFD and then
            // the letter A.
            i += taken < length ? taken : length;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        // Surrogates and values past U+10FFFF have no UTF-8 form; replacing them first means the
        // branches below see encodable values.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine

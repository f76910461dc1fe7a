#include "framework/startup/ZuvoVersionUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace framework {

namespace {

constexpr std::string_view internalMarker = "_internal";
constexpr std::string_view currencySign = "\xC2\xA4"; // the invariant culture's currency symbol

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a piece with every number style of the invariant culture except thousands separators; nullopt
// when it is not such a number or does not fit in 32 bits.
class PieceReader {
public:
    explicit PieceReader(std::string_view text) : text(text) {}

    std::optional<int> Read() {
        ReadAffixes(true);
        const size_t digitsStart = pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        std::string_view digits = text.substr(digitsStart, pos - digitsStart);
        if (digits.empty()) return std::nullopt;
        int exponent = 0;
        if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
            if (!ReadExponent(exponent)) return std::nullopt;
        }
        ReadAffixes(false);
        if (pos != text.size()) return std::nullopt; // a group separator or any other character
        if (openParenthesis != closeParenthesis) return std::nullopt;
        if (openParenthesis && sign) return std::nullopt;
        const bool negative = openParenthesis || sign == '-';
        return Value(digits, exponent, negative);
    }

private:
    // Leading: white space, one sign, "(" and the currency sign in any order, except that white space
    // may not follow a sign or "(" unless the currency sign came too ("- 7" is no number, "-¤ 7"
    // is), as the platform's number reader has it. Trailing: white space, one sign (when none led), ")"
    // (when "(" led) and the currency sign (when none led).
    void ReadAffixes(bool leading) {
        for (;;) {
            if (pos >= text.size()) return;
            char c = text[pos];
            if (IsWhite(c)) {
                if (leading && (sign || openParenthesis) && !currency) return;
                ++pos;
            } else if ((c == '+' || c == '-') && !sign) {
                sign = c;
                ++pos;
            } else if (leading && c == '(' && !openParenthesis) {
                openParenthesis = true;
                ++pos;
            } else if (!leading && c == ')' && openParenthesis && !closeParenthesis) {
                closeParenthesis = true;
                ++pos;
            } else if (!currency && text.substr(pos, currencySign.size()) == currencySign) {
                currency = true;
                pos += currencySign.size();
            } else {
                return;
            }
        }
    }

    bool ReadExponent(int& exponent) {
        size_t p = pos + 1;
        bool negative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
        if (p >= text.size() || !IsDigit(text[p])) return false;
        int value = 0;
        for (; p < text.size() && IsDigit(text[p]); ++p)
            value = std::min(value * 10 + (text[p] - '0'), 1000); // far past any 32-bit value
        exponent = negative ? -value : value;
        pos = p;
        return true;
    }

    // digits x 10^exponent, which must be a whole number within 32 bits.
    static std::optional<int> Value(std::string_view digits, int exponent, bool negative) {
        size_t first = digits.find_first_not_of('0');
        if (first == std::string_view::npos) return 0;
        digits = digits.substr(first);
        if (exponent < 0) {
            const size_t drop = static_cast<size_t>(-exponent);
            // The first digit is not 0, so dropping all of them would leave a fraction.
            if (drop >= digits.size()) return std::nullopt;
            std::string_view dropped = digits.substr(digits.size() - drop);
            if (dropped.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
            digits = digits.substr(0, digits.size() - drop);
        }
        const size_t length = digits.size() + static_cast<size_t>(std::max(exponent, 0));
        if (length > 10) return std::nullopt;
        std::int64_t value = 0;
        for (char c : digits)
            value = value * 10 + (c - '0');
        for (int i = 0; i < exponent; ++i)
            value *= 10;
        if (negative) value = -value;
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    }

    std::string_view text;
    size_t pos = 0;
    char sign = 0;
    bool openParenthesis = false;
    bool closeParenthesis = false;
    bool currency = false;
};

} // namespace

int ZuvoVersionUtils::ReadPiece(std::string_view piece) {
    return PieceReader(piece).Read().value_or(0);
}

std::vector<int> ZuvoVersionUtils::VersionStringToInts(const std::string& version) {
    std::string text = version;
    for (size_t at = text.find(internalMarker); at != std::string::npos; at = text.find(internalMarker, at))
        text.erase(at, internalMarker.size());
    std::vector<int> pieces;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        pieces.push_back(ReadPiece(std::string_view(text).substr(
            start, dot == std::string::npos ? std::string::npos : dot - start)));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return pieces;
}

int ZuvoVersionUtils::VersionPiece(const std::vector<int>& pieces, int pieceIndex) {
    if (pieceIndex < 0 || static_cast<size_t>(pieceIndex) >= pieces.size()) return 0;
    return pieces[static_cast<size_t>(pieceIndex)];
}

int ZuvoVersionUtils::CompareVersions(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return 0;
    const std::vector<int> left = VersionStringToInts(a);
    const std::vector<int> right = VersionStringToInts(b);
    const int count = static_cast<int>(std::max(left.size(), right.size()));
    for (int i = 0; i < count; ++i) {
        const int x = VersionPiece(left, i);
        const int y = VersionPiece(right, i);
        if (x < y) return -1;
        if (x > y) return 1;
    }
    return 0;
}

bool ZuvoVersionUtils::IsEqualVersion(const std::string& a, const std::string& b) {
    return a == b;
}

} // namespace framework

/*
 * Measures how deep a document nests before a recursive reader touches it, and narrows doubles to
 * floats without producing infinity. Text is scanned for brackets outside strings, MessagePack is
 * walked head by head with a stack of item counts, and a parsed value is walked with a stack of
 * nodes. The three checks answer a reason only for excess depth, so malformed input gets no reason
 * here and is left to the reader. They keep their state in local variables and can run
 * independently of each other.
 */
#include "engine/core/JsonLimits.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

namespace {

std::string TooDeep() {
    return "nested deeper than " + std::to_string(JsonLimits::MaxDepth) + " levels";
}

// One MessagePack item's head: how many items it holds (a container) or how many bytes follow it.
struct Head {
    bool container = false;
    std::uint64_t items = 0;
    std::uint64_t skip = 0;
};

class Bytes {
public:
    // Holds only a view, so the underlying bytes must outlive this cursor.
    explicit Bytes(std::string_view bytes) : bytes(bytes) {}

    bool AtEnd() const { return at >= bytes.size(); }
    // A big-endian unsigned number of `size` bytes.
    bool Number(int size, std::uint64_t& out) {
        // The subtraction cannot wrap, because at moves only after a length check and so stays
        // within the size.
        if (bytes.size() - at < static_cast<size_t>(size)) return false;
        out = 0;
        for (int i = 0; i < size; ++i)
            out = (out << 8) | static_cast<unsigned char>(bytes[at++]);
        return true;
    }
    bool Skip(std::uint64_t count) {
        // Compared in 64 bits before the cast, so a huge declared length fails here instead of
        // moving the cursor.
        if (bytes.size() - at < count) return false;
        at += static_cast<size_t>(count);
        return true;
    }

    // False when the head is cut short or is no MessagePack head.
    bool ReadHead(Head& head) {
        std::uint64_t code = 0;
        if (!Number(1, code)) return false;
        head = Head();
        // These items are complete in one byte (small integers, nil, false, true), so the head
        // stays at zero items and zero bytes.
        if (code <= 0x7F || code >= 0xE0 || code == 0xC0 || code == 0xC2 || code == 0xC3) return true;
        // A map holds a key and a value per entry: 0x82 declares 2 entries, which gives 4 items.
        if (code <= 0x8F) return Container((code & 0x0F) * 2, head);
        if (code <= 0x9F) return Container(code & 0x0F, head);
        if (code <= 0xBF) return Payload(code & 0x1F, head);
        std::uint64_t n = 0;
        switch (code) {
        case 0xC4: // bin 8, 16, 32
        case 0xD9: // str 8, 16, 32
            return Number(1, n) && Payload(n, head);
        case 0xC5:
        case 0xDA:
            return Number(2, n) && Payload(n, head);
        case 0xC6:
        case 0xDB:
            return Number(4, n) && Payload(n, head);
        case 0xC7: // ext 8, 16, 32: the length, then a type byte
            // The sum is made in 64 bits, so even the largest 32-bit length plus its type byte
            // does not overflow.
            return Number(1, n) && Payload(n + 1, head);
        case 0xC8:
            return Number(2, n) && Payload(n + 1, head);
        case 0xC9:
            return Number(4, n) && Payload(n + 1, head);
        case 0xCA:
            return Payload(4, head);
        case 0xCB:
            return Payload(8, head);
        case 0xCC:
        case 0xD0:
            return Payload(1, head);
        case 0xCD:
        case 0xD1:
            return Payload(2, head);
        case 0xCE:
        case 0xD2:
            return Payload(4, head);
        case 0xCF:
        case 0xD3:
            return Payload(8, head);
        case 0xD4: // fixext 1, 2, 4, 8, 16, each after a type byte
            return Payload(2, head);
        case 0xD5:
            return Payload(3, head);
        case 0xD6:
            return Payload(5, head);
        case 0xD7:
            return Payload(9, head);
        case 0xD8:
            return Payload(17, head);
        case 0xDC:
            return Number(2, n) && Container(n, head);
        case 0xDD:
            return Number(4, n) && Container(n, head);
        case 0xDE:
            return Number(2, n) && Container(n * 2, head);
        case 0xDF:
            return Number(4, n) && Container(n * 2, head);
        default:
            return false; // 0xC1 is never used
        }
    }

private:
    static bool Container(std::uint64_t items, Head& head) {
        head.container = true;
        head.items = items;
        return true;
    }
    static bool Payload(std::uint64_t skip, Head& head) {
        head.skip = skip;
        return true;
    }

    std::string_view bytes;
    size_t at = 0;
};

} // namespace

std::optional<std::string> JsonLimits::CheckText(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Escapes matter because a quote taken for the end of the string would make later
            // brackets in it count as nesting.
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A stray closer at depth 0 is ignored; a negative depth would let later openers
            // exceed the limit unnoticed.
            if (++depth > MaxDepth) return TooDeep();
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<std::string> JsonLimits::CheckMessagePack(std::string_view bytes) {
    Bytes in(bytes);
    // Items still to come in each open container, outermost first.
    std::vector<std::uint64_t> open;
    while (!in.AtEnd()) {
        Head head;
        if (!in.ReadHead(head)) return std::nullopt;
        // The item is charged to its parent before its own children are pushed, since afterwards
        // the back of the stack is the item itself.
        if (!open.empty()) --open.back();
        if (head.container) {
            // Tested before the push so that an empty container, which is not pushed, still counts
            // as a level.
            if (open.size() + 1 > static_cast<size_t>(MaxDepth)) return TooDeep();
            if (head.items > 0) open.push_back(head.items);
        } else if (!in.Skip(head.skip)) {
            return std::nullopt;
        }
        // One item can finish several containers. For 91 91 C0 the stack goes from 1 to 0, 1 and
        // then 0, 0, and both are popped.
        while (!open.empty() && open.back() == 0)
            open.pop_back();
        if (open.empty()) break; // the one top-level value is complete
    }
    return std::nullopt;
}

std::optional<std::string> JsonLimits::CheckValue(const nlohmann::json& value) {
    // Each container with its depth, walked with a stack of our own.
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        // Copied out before the pop, so the pushes below cannot invalidate node or depth.
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth > MaxDepth) return TooDeep();
        // Only children that are containers are queued, because scalars add no level.
        for (const auto& child : *node)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return std::nullopt;
}

bool JsonLimits::ToFloat(double value, float& out) {
    // With IEEE floats largest is 2^128 - 2^104 and the added half step is 2^103, so limit is
    // 2^128 - 2^103, which a double holds exactly.
    constexpr double largest = std::numeric_limits<float>::max();
    // Halfway to the next power of two: from there on a double rounds to infinity.
    const double limit = largest + std::ldexp(1.0, std::numeric_limits<float>::max_exponent - 1 -
                                                       std::numeric_limits<float>::digits);
    // NaN and the infinities are refused too, and out keeps its old value on failure.
    if (!std::isfinite(value) || std::fabs(value) >= limit) return false;
    // Values between largest and limit are clamped with their sign kept: -3.4028235e38 becomes the
    // lowest finite float.
    out = std::fabs(value) > largest ? static_cast<float>(std::copysign(largest, value))
                                     : static_cast<float>(value);
    return true;
}

} // namespace engine

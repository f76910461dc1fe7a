/*
 * Converts colours between float channels, bytes, HSV and hex text. Hex output first goes through
 * Color32, so it shows clamped and rounded channels, and parsing fills bytes before turning them
 * into a Color. RGBToHSV and HSVToRGB share one layout of the hue circle, six sectors starting at
 * red, and must change together.
 */
#include "engine/core/Color.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN is replaced by 0 first, because lround has no defined result for it. 0.5 gives 127.5, which
// rounds away from zero to 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(std::isnan(channel) ? 0.0f : channel) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Hex(const Color32& c, bool withAlpha) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    const uint8_t channels[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        text += digits[channels[i] >> 4];
        text += digits[channels[i] & 0xF];
    }
    return text;
}

} // namespace

Color32::Color32(const Color& color)
    : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

float Color::Grayscale() const {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

float Color::MaxColorComponent() const {
    return std::max({r, g, b});
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// t outside [0, 1] extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8. Alpha is blended like the
// other channels.
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

bool Color::Approximately(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float range = max - min;
    v = max;
    s = max > 0.0f ? range / max : 0.0f;
    // A grey has no hue, and going on would divide by zero.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // The largest channel picks the third of the circle and the other two the place in it. (1,
    // 0.5, 0) gives sector 0.5 and h of about 0.083; (1, 0, 0.5) gives -0.5, which wraps to about
    // 0.917.
    if (max == color.r) {
        sector = (color.g - color.b) / range;
    } else if (max == color.g) {
        sector = 2.0f + (color.b - color.r) / range;
    } else {
        sector = 4.0f + (color.r - color.g) / range;
    }
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
    // Adding 1 to a tiny negative h can round to exactly 1, which must become 0 to keep h below 1.
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (!hdr) {
        s = Mathf::Clamp01(s);
        v = Mathf::Clamp01(v);
    }
    const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Should sector reach 6, the cap makes f 1 and q equal to p, which is the red of hue 0; index
    // 6 would make f 0 and give magenta.
    const int index = std::min(static_cast<int>(sector), 5);
    const float f = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (index) {
    case 0:
        return Color(v, t, p);
    case 1:
        return Color(q, v, p);
    case 2:
        return Color(p, v, t);
    case 3:
        return Color(p, q, v);
    case 4:
        return Color(t, p, v);
    default:
        return Color(v, p, q);
    }
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty() || text.front() != '#') return false;
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // All digits are checked before any is used, so the -1 from HexDigit cannot reach the
    // arithmetic below.
    for (char c : digits) {
        if (HexDigit(c) < 0) return false;
    }
    uint8_t channels[4] = {0, 0, 0, 255};
    if (n == 3 || n == 4) {
        // Short form: each digit doubles, "#F80" == "#FF8800".
        for (size_t i = 0; i < n; ++i)
            channels[i] = static_cast<uint8_t>(HexDigit(digits[i]) * 17);
    } else {
        for (size_t i = 0; i < n / 2; ++i) {
            channels[i] = static_cast<uint8_t>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
        }
    }
    color = Color(Color32(channels[0], channels[1], channels[2], channels[3]));
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    return Hex(Color32(color), false);
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    return Hex(Color32(color), true);
}

} // namespace engine

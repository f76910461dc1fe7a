#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

struct Color;

// An 8-bit-per-channel colour, as stored in textures and vertex colours.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to [0, 1], scaled by 255 and rounded to the nearest byte.
    Color32(const Color& color);

    bool operator==(const Color32&) const = default;
};

// A linear RGBA colour with float channels, normally in [0, 1]. Default-constructed it is transparent black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    // Each byte divided by 255.
    constexpr Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static const Color White;
    static const Color Black;
    static const Color Clear; // transparent black
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Cyan;
    static const Color Magenta;
    static const Color Gray; // (0.5, 0.5, 0.5, 1)
    static const Color Grey;

    glm::vec4 ToVec4() const { return glm::vec4(r, g, b, a); }
    // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    float Grayscale() const;
    float MaxColorComponent() const;
    Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // Every channel within tolerance; == compares exactly.
    static bool Approximately(const Color& a, const Color& b, float tolerance = 1e-4f);

    // h, s, v in [0, 1], h in [0, 1) (red is 0).
    static void RGBToHSV(const Color& color, float& h, float& s, float& v);
    // Alpha 1. h wraps round; without hdr s and v are clamped to [0, 1], so the result stays in [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = false);

    Color operator+(const Color& o) const { return Color(r + o.r, g + o.g, b + o.b, a + o.a); }
    Color operator-(const Color& o) const { return Color(r - o.r, g - o.g, b - o.b, a - o.a); }
    Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
    Color operator*(float f) const { return Color(r * f, g * f, b * f, a * f); }
    Color operator/(float f) const { return Color(r / f, g / f, b / f, a / f); }
    Color& operator+=(const Color& o) { return *this = *this + o; }
    Color& operator-=(const Color& o) { return *this = *this - o; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    Color& operator*=(float f) { return *this = *this * f; }
    bool operator==(const Color&) const = default;
};

inline Color operator*(float f, const Color& c) {
    return c * f;
}

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1.0f};

// HTML-style colour texts.
class ColorUtility {
public:
    // Accepts "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA" (hex digits in either case; alpha defaults to
    // opaque). Anything else returns false and leaves color untouched.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // "RRGGBB" / "RRGGBBAA" in upper case without '#', from the colour's 8-bit form.
    static std::string ToHtmlStringRGB(const Color& color);
    static std::string ToHtmlStringRGBA(const Color& color);
};

} // namespace engine

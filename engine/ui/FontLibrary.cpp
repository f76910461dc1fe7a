/*
 * Owns the FreeType library and the fonts made with it, and measures characters through a chain of
 * fonts ending in fixed guesses. The default and fallback fonts load on first use, and changing a
 * path drops the loaded font so that the next use reads the new file.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace engine {

FontLibrary::FontLibrary() {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) == 0)
        library = made;
    else
        Log::Warning("FreeType could not start; text sizes use approximate metrics");
}

FontLibrary::~FontLibrary() {
    // Faces before the library that made them.
    fonts.clear();
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

FontLibrary& FontLibrary::Current() {
    return Engine::Current().Get<FontLibrary>();
}

// Adds a new Font on every call, even for a path loaded before. Each font has its own allocation,
// so returned references survive growth of the vector. The file warning is held back when FreeType
// did not start, as the constructor has already logged that.
Font& FontLibrary::Load(std::string name, const std::filesystem::path& path, int faceIndex) {
    fonts.push_back(std::unique_ptr<Font>(new Font(std::move(name), path, faceIndex, library)));
    Font& font = *fonts.back();
    if (!font.IsAvailable() && library)
        Log::Warning("Font file missing or unreadable: " + path.string() +
                     "; text sizes use approximate metrics");
    return font;
}

// Takes the pointer by reference and nulls it, which makes Default or Fallback load again. A font
// not loaded yet needs nothing dropped.
void FontLibrary::Drop(Font*& font) {
    if (!font) return;
    font->MarkDead();
    fonts.erase(std::remove_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f.get() == font; }),
                fonts.end());
    font = nullptr;
}

// A font that failed to load is kept as well, so its file is not retried and its warning is not
// repeated on later calls.
Font& FontLibrary::Default() {
    if (!defaultFont) defaultFont = &Load("Default", defaultPath, 0);
    return *defaultFont;
}

Font& FontLibrary::Fallback() {
    if (!fallbackFont) fallbackFont = &Load("Fallback", fallbackPath, 0);
    return *fallbackFont;
}

void FontLibrary::SetDefaultFontPath(std::filesystem::path path) {
    defaultPath = std::move(path);
    Drop(defaultFont);
}

void FontLibrary::SetFallbackFontPath(std::filesystem::path path) {
    fallbackPath = std::move(path);
    Drop(fallbackFont);
}

// The bounds are inclusive. The range ending at 0xFF60 stops before the half-width forms that
// start at 0xFF61.
bool FontLibrary::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float FontLibrary::ApproximateAdvanceEm(char32_t c) {
    if (c == U' ') return 0.3f;
    return IsWide(c) ? 1.0f : 0.55f;
}

// Uses Lookup rather than Font::AdvanceEm, because -1 tells a missing glyph from one of zero
// width. The fallback font is not loaded until the given font lacks a character. With neither font
// available, a Chinese character measures 1 em and a Latin letter 0.55.
float FontLibrary::AdvanceEm(const Font& font, char32_t codePoint) {
    float advance = font.Lookup(codePoint);
    if (advance >= 0.0f) return advance;
    advance = Fallback().Lookup(codePoint);
    if (advance >= 0.0f) return advance;
    // A code point no font draws: the primary font's missing-glyph box when it has a face, else a guess.
    if (font.IsAvailable()) return std::max(0.0f, font.Lookup(0xFFFD));
    return ApproximateAdvanceEm(codePoint);
}

float FontLibrary::LineHeightEm(const Font& font) {
    if (font.IsAvailable()) return font.LineHeightEm();
    Font& fallback = Fallback();
    if (fallback.IsAvailable()) return fallback.LineHeightEm();
    return approximateLineHeightEm;
}

} // namespace engine

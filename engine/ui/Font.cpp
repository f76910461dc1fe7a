/*
 * Opens one font face with FreeType, converts its metrics to ems once, and looks up glyph advances
 * on demand through a cache. A face that cannot be used leaves the font without glyphs, so lookups
 * report absence instead of failing.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace engine {

Font::Font(std::string name, std::filesystem::path path, int faceIndex, void* library)
    : NamedObject(std::move(name)), path(std::move(path)), faceIndex(faceIndex) {
    if (!library) return;
    FT_Face loaded = nullptr;
    // Uses the member because the parameter of the same name has already been moved from.
    if (FT_New_Face(static_cast<FT_Library>(library), this->path.c_str(), faceIndex, &loaded) != 0) return;
    // Bitmap-only faces have no design units to measure in, and units_per_EM is the divisor below.
    if (!FT_IS_SCALABLE(loaded) || loaded->units_per_EM == 0) {
        FT_Done_Face(loaded);
        return;
    }
    face = loaded;
    unitsPerEm = static_cast<float>(loaded->units_per_EM);
    ascent = static_cast<float>(loaded->ascender) / unitsPerEm;
    // FreeType gives the descender as negative below the baseline: -200 with 1000 units per em
    // becomes 0.2.
    descent = static_cast<float>(-loaded->descender) / unitsPerEm;
    lineHeight = static_cast<float>(loaded->height) / unitsPerEm;
    if (lineHeight <= 0.0f) lineHeight = ascent + descent;
}

Font::~Font() {
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
}

// A glyph of zero width counts as present, since only -1 means absent.
bool Font::HasGlyph(char32_t codePoint) const {
    return Lookup(codePoint) >= 0.0f;
}

float Font::AdvanceEm(char32_t codePoint) const {
    float advance = Lookup(codePoint);
    return advance < 0.0f ? 0.0f : advance;
}

// Fills the cache although it is const, and stores misses too, so each code point asks FreeType
// once. Glyph index 0 means the face lacks the character. An advance of 512 units at 1024 per em
// gives 0.5.
float Font::Lookup(char32_t codePoint) const {
    if (!face) return -1.0f;
    auto it = advances.find(codePoint);
    if (it == advances.end()) {
        auto* f = static_cast<FT_Face>(face);
        float advance = -1.0f;
        FT_UInt glyph = FT_Get_Char_Index(f, codePoint);
        FT_Fixed units = 0;
        if (glyph != 0 && FT_Get_Advance(f, glyph, FT_LOAD_NO_SCALE, &units) == 0)
            advance = static_cast<float>(units) / unitsPerEm;
        it = advances.emplace(codePoint, advance).first;
    }
    return it->second;
}

} // namespace engine

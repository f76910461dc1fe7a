/*
 * Rasterises glyphs on demand into a page held in memory and remembers where each one landed, so a
 * repeated request is only a map lookup. Get asks Face for the opened font, copies the bitmap in
 * at the pen and marks the page dirty for the next upload. Once a glyph does not fit, no new one
 * is added until Reset.
 */
#include "engine/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace engine {

GlyphAtlas::GlyphAtlas() : pixels(size_t(pageSize) * pageSize, 0) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library = lib;
}

GlyphAtlas::~GlyphAtlas() {
    // Faces belong to the library, so they are closed before it.
    for (auto& [key, face] : faces)
        if (face) FT_Done_Face(static_cast<FT_Face>(face));
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

// Ends the life of the references Get returned; the opened faces stay.
void GlyphAtlas::Reset() {
    glyphs.clear();
    std::fill(pixels.begin(), pixels.end(), 0);
    penX = penY = 1;
    rowHeight = 0;
    full = false;
    dirty = true;
}

void* GlyphAtlas::Face(const Font& font) {
    const auto key = std::make_pair(font.Path().string(), font.FaceIndex());
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (!library ||
        FT_New_Face(static_cast<FT_Library>(library), key.first.c_str(), key.second, &face) != 0) {
        Log::Warning("GlyphAtlas: could not open " + key.first);
        face = nullptr;
    }
    // A failed open is stored as null too, so it is tried and logged once.
    faces.emplace(key, face);
    return face;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, int pixelSize, char32_t codePoint) {
    const auto key = std::make_tuple(font.Path().string(), font.FaceIndex(), pixelSize, codePoint);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    // Inserted before rasterising, so a failure is remembered as an invalid glyph until Reset.
    Glyph& glyph = glyphs[key];
    auto* face = static_cast<FT_Face>(Face(font));
    if (!face || full) return glyph;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // One free texel follows each glyph: at penX 1000 a width of 30 needs 1031, more than 1024,
    // and starts a new row.
    if (penX + w + 1 > pageSize) {
        penX = 1;
        penY += rowHeight + 1;
        rowHeight = 0;
    }
    if (penY + h + 1 > pageSize || w + 2 > pageSize) {
        full = true;
        return glyph;
    }
    // Source rows are pitch bytes apart, which can be more than the width.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(penY + y) * pageSize + penX + x] = bitmap.buffer[y * bitmap.pitch + x];
    glyph.uvMin = glm::vec2(penX, penY) / float(pageSize);
    glyph.uvMax = glm::vec2(penX + w, penY + h) / float(pageSize);
    glyph.size = glm::vec2(w, h);
    glyph.bearing = glm::vec2(face->glyph->bitmap_left, face->glyph->bitmap_top);
    glyph.valid = true;
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
    dirty = true;
    return glyph;
}

} // namespace engine

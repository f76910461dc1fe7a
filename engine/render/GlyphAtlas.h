#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

// Glyphs rasterised with FreeType at a pixel size, packed in rows into one single-channel texture. The
// faces are opened from the files of the text measurer's fonts. When the page is full it starts again
// empty (Reset); the renderer does that between frames.
class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        // In pixels at the rasterised size: the bitmap's size and its offset from the pen on the baseline
        // to its top-left corner (y up).
        glm::vec2 size{0.0f};
        glm::vec2 bearing{0.0f};
        bool valid = false;
    };

    static constexpr int pageSize = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Rasterises on first use; an invalid glyph when the font has none or the page is full.
    const Glyph& Get(const Font& font, int pixelSize, char32_t codePoint);
    bool Full() const { return full; }
    void Reset();

    // The page's pixels (pageSize squared, one byte each) and whether they changed since MarkUploaded.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    bool Dirty() const { return dirty; }
    void MarkUploaded() { dirty = false; }

private:
    void* Face(const Font& font); // FT_Face, opened once per file and face index

    void* library = nullptr; // FT_Library
    std::map<std::pair<std::string, int>, void*> faces;
    std::map<std::tuple<std::string, int, int, char32_t>, Glyph> glyphs;
    std::vector<uint8_t> pixels;
    int penX = 1, penY = 1, rowHeight = 0;
    bool full = false;
    bool dirty = true;
};

} // namespace engine

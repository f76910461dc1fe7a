#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/core/NamedObject.h"

namespace engine {

// A font face read with FreeType from a font file. Metrics are in ems (multiples of the font size), from
// the face's design units, unhinted, so they do not depend on a pixel size. Fonts are made and owned by
// the engine's FontLibrary.
class Font : public NamedObject {
public:
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& Path() const { return path; }
    int FaceIndex() const { return faceIndex; }
    // False when the file could not be read as a font; the font then has no glyphs.
    bool IsAvailable() const { return face != nullptr; }
    bool HasGlyph(char32_t codePoint) const;
    // The glyph's advance; 0 when the font has no glyph for it.
    float AdvanceEm(char32_t codePoint) const;
    // The distance between baselines: ascender − descender + line gap.
    float LineHeightEm() const { return lineHeight; }
    float AscentEm() const { return ascent; }
    // Below the baseline, as a positive number.
    float DescentEm() const { return descent; }

private:
    friend class FontLibrary;
    Font(std::string name, std::filesystem::path path, int faceIndex, void* library);
    // The advance in ems, or -1 when the font has no glyph for the code point.
    float Lookup(char32_t codePoint) const;

    std::filesystem::path path;
    int faceIndex;
    void* face = nullptr; // FT_Face
    float unitsPerEm = 1.0f;
    float lineHeight = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    mutable std::unordered_map<char32_t, float> advances; // absent glyphs are stored as -1
};

} // namespace engine

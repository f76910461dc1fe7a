#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace engine {

class Font;

// The fonts of one engine, read with FreeType. Texts measure with their font, then for code points it
// lacks with the fallback font (Chinese and other CJK text), then with approximate metrics.
//
// When a font file is missing (or unreadable) the engine still runs: one warning line names the file
// and the texts that needed it are measured with approximate metrics: 1 em for wide (CJK, Hangul,
// full-width) characters, 0.3 em for a space, 0.55 em for anything else, 1.2 em between baselines.
class FontLibrary : public EngineSubsystem {
public:
    // The font files the engine uses; the only place that names them. They come from the Debian
    // packages fonts-dejavu-core and fonts-wqy-microhei (scripts/install-deps.sh).
    static constexpr const char* defaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* fallbackFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr float approximateLineHeightEm = 1.2f;

    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary& Current();

    // Read on first use.
    Font& Default();
    Font& Fallback();
    // Other paths for the two fonts (tests). Texts that named the old font object read it as destroyed
    // and fall back to the default font.
    void SetDefaultFontPath(std::filesystem::path path);
    void SetFallbackFontPath(std::filesystem::path path);
    // Another font face, owned by the library, e.g. a bold cut.
    Font& Load(std::string name, const std::filesystem::path& path, int faceIndex = 0);

    // The advance of a code point as texts measure it with this font (see the class comment).
    float AdvanceEm(const Font& font, char32_t codePoint);
    // The font's line height, else the fallback font's, else the approximate one.
    float LineHeightEm(const Font& font);
    static float ApproximateAdvanceEm(char32_t codePoint);
    static bool IsWide(char32_t codePoint);

private:
    void Drop(Font*& font);

    void* library = nullptr; // FT_Library
    std::vector<std::unique_ptr<Font>> fonts;
    Font* defaultFont = nullptr;
    Font* fallbackFont = nullptr;
    std::filesystem::path defaultPath = defaultFontPath;
    std::filesystem::path fallbackPath = fallbackFontPath;
};

} // namespace engine

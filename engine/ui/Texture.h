#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/NamedObject.h"

namespace engine {

// A picture's identity and size in pixels, with optional pixels for the view (a texture without them is
// drawn plain white, so tints show as they are).
class Texture : public NamedObject {
public:
    Texture(std::string name, int width, int height)
        : NamedObject(std::move(name)), width(width), height(height) {}

    int Width() const { return width; }
    int Height() const { return height; }

    // RGBA, 8 bits a channel, rows from the top; empty or Width x Height x 4 bytes. Other sizes are refused
    // (false). Each change counts up the version, so the view uploads the pixels again.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    bool SetPixels(std::vector<uint8_t> rgba) {
        if (!rgba.empty() && rgba.size() != size_t(width) * size_t(height) * 4) return false;
        pixels = std::move(rgba);
        ++pixelsVersion;
        return true;
    }
    uint64_t PixelsVersion() const { return pixelsVersion; }

private:
    std::vector<uint8_t> pixels;
    uint64_t pixelsVersion = 0;
    int width;
    int height;
};

} // namespace engine

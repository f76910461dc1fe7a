#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Texture.h"

namespace framework {

// A texture with its pixels in memory, rows counted from the bottom. The engine's textures carry only
// a size, so texture work that needs pixels uses this type; uploading to the graphics device is the
// caller's business.
class PixelTexture : public engine::Texture {
public:
    PixelTexture(int width, int height, std::string name = "PixelTexture");

    engine::Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, engine::Color32 color);
    // Row by row from the bottom.
    const std::vector<engine::Color32>& GetPixels() const { return pixels; }
    void SetPixels(std::vector<engine::Color32> values);
    // Writes a block of blockWidth x blockHeight pixels (row by row from the bottom) with its lower-left
    // corner at (x, y). A block that does not lie wholly inside the texture, or a pixel count that does
    // not match the block, throws std::out_of_range and writes nothing: nothing is clipped.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<engine::Color32>& values);

private:
    // The index of pixel (x, y) in pixels; throws std::out_of_range outside the texture.
    size_t IndexOf(int x, int y) const;

    std::vector<engine::Color32> pixels;
};

class TextureExtensions {
public:
    // Stacks `first` on top of `second` into `combined`, each centred on the wider of the two. The first
    // block's lowest row lies on the second's top row (y = second height - 1), so the second's top row
    // wins where they meet. `combined` must hold both blocks (at least the wider width and both heights
    // minus one); otherwise the block write throws std::out_of_range.
    static void CombineTextures(PixelTexture& combined, const PixelTexture& first,
                                const PixelTexture& second);
};

} // namespace framework

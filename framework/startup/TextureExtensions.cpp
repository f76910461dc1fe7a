/*
 * Stores pixels in one row-by-row array and stacks two such textures into a third. Single-pixel
 * access goes through IndexOf, while the block write checks its whole area once and then computes
 * indices itself. CombineTextures is built on two block writes.
 */
#include "framework/startup/TextureExtensions.h"

#include <stdexcept>

namespace framework {

namespace {
// Keeps a negative size from turning into a huge element count when it is cast to size_t; such a
// texture is empty instead.
int NotNegative(int value) {
    return value < 0 ? 0 : value;
}
} // namespace

PixelTexture::PixelTexture(int width, int height, std::string name)
    : Texture(std::move(name), NotNegative(width), NotNegative(height)),
      pixels(static_cast<size_t>(Width()) * static_cast<size_t>(Height())) {}

size_t PixelTexture::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) throw std::out_of_range("pixel outside the texture");
    // In a texture 4 wide, pixel (1, 2) has index 2 * 4 + 1 = 9.
    return static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x);
}

engine::Color32 PixelTexture::GetPixel(int x, int y) const {
    return pixels[IndexOf(x, y)];
}

void PixelTexture::SetPixel(int x, int y, engine::Color32 color) {
    pixels[IndexOf(x, y)] = color;
}

void PixelTexture::SetPixels(std::vector<engine::Color32> values) {
    // A replacement must have exactly the current count, because IndexOf relies on the array
    // matching width times height.
    if (values.size() != pixels.size()) throw std::out_of_range("pixel count does not match the texture");
    pixels = std::move(values);
}

void PixelTexture::SetPixels(int x, int y, int blockWidth, int blockHeight,
                             const std::vector<engine::Color32>& values) {
    if (blockWidth < 0 || blockHeight < 0 || x < 0 || y < 0 || x + blockWidth > Width() ||
        y + blockHeight > Height())
        throw std::out_of_range("pixel block outside the texture");
    if (values.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight))
        throw std::out_of_range("pixel count does not match the block");
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            pixels[static_cast<size_t>(y + row) * static_cast<size_t>(Width()) +
                   static_cast<size_t>(x + column)] =
                values[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) +
                       static_cast<size_t>(column)];
}

void TextureExtensions::CombineTextures(PixelTexture& combined, const PixelTexture& first,
                                        const PixelTexture& second) {
    // For a first of 4 x 3 and a second of 10 x 5, firstX is 3 and the first block fills rows 4 to
    // 6, so the result needs at least 10 x 7. The second block is written last and therefore
    // overwrites the shared row 4.
    const int firstX = first.Width() < second.Width() ? (second.Width() - first.Width()) / 2 : 0;
    combined.SetPixels(firstX, second.Height() - 1, first.Width(), first.Height(), first.GetPixels());
    const int secondX = second.Width() < first.Width() ? (first.Width() - second.Width()) / 2 : 0;
    combined.SetPixels(secondX, 0, second.Width(), second.Height(), second.GetPixels());
}

} // namespace framework

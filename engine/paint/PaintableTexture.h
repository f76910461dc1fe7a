#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Texture.h"

namespace engine {

// A texture that brushes paint on, bound to one material slot of the Renderer on its object (slot 0 unless
// set): while enabled the slot's material shows it as its main texture and takes the base colour as its
// colour. Texels start at, and Clear resets them to, the fill colour with nothing painted. Each texel also
// keeps how much paint covers it (0 to 1); it counts as painted from half covered.
class PaintableTexture : public Behaviour {
public:
    PaintableTexture();

    int Slot() const { return slot; }
    void SetSlot(int value);
    int Width() const { return width; }
    int Height() const { return height; }
    // A new size clears the texture.
    void SetSize(int width, int height);

    Color BaseColor() const { return baseColor; }
    void SetBaseColor(const Color& value);
    Color FillColor() const { return fillColor; }
    void SetFillColor(const Color& value) { fillColor = value; }
    // "#RRGGBB" and the other HTML forms; a bad text is logged and keeps the colour (false).
    bool SetFillColorFromHtml(std::string_view html);
    void Clear();
    // The fill colour set and the texture cleared to it.
    void Fill(const Color& color);

    Color GetPixel(int x, int y) const;
    float Coverage(int x, int y) const;
    bool IsPainted(int x, int y) const { return Coverage(x, y) >= 0.5f; }
    // Lays paint of the colour over a texel with the opacity (0 to 1); outside the texture nothing happens.
    void PaintTexel(int x, int y, const Color& color, float opacity);

    Texture& GetTexture() { return *texture; }
    // Changes with every paint and clear, for caches of what the texels hold.
    uint64_t Version() const { return version; }

    void OnEnable() override;

private:
    void Bind();

    int slot = 0;
    int width = 256;
    int height = 256;
    Color baseColor = Color::White;
    Color fillColor = Color::White;
    std::vector<Color> pixels;
    std::vector<float> coverage;
    std::unique_ptr<Texture> texture;
    uint64_t version = 0;
};

} // namespace engine

/*
 * Holds paint as two arrays of one entry per texel, colour and coverage, stored row by row and
 * always sized to width times height. SetSize rebuilds both through Clear, and PaintTexel blends
 * into them. Each change to the texels raises the version, which lets readers skip work when
 * nothing changed. Bind puts the texture and base colour on the renderer's material while the
 * component is enabled.
 */
#include "engine/paint/PaintableTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

PaintableTexture::PaintableTexture() {
    SetSize(width, height);
}

void PaintableTexture::SetSlot(int value) {
    slot = std::max(0, value);
    if (IsActiveAndEnabled()) Bind();
}

void PaintableTexture::SetSize(int w, int h) {
    width = std::max(1, w);
    height = std::max(1, h);
    // This destroys the previous texture, so an enabled component binds again below to give the
    // material the new one.
    texture = std::make_unique<Texture>("PaintableTexture", width, height);
    Clear();
    if (IsActiveAndEnabled()) Bind();
}

void PaintableTexture::SetBaseColor(const Color& value) {
    baseColor = value;
    if (IsActiveAndEnabled()) Bind();
}

bool PaintableTexture::SetFillColorFromHtml(std::string_view html) {
    Color parsed;
    if (!ColorUtility::TryParseHtmlString(html, parsed)) {
        Log::Error("PaintableTexture: not an HTML colour: \"" + std::string(html) + "\"");
        return false;
    }
    fillColor = parsed;
    return true;
}

void PaintableTexture::Clear() {
    // The cast comes first so that the product is computed in size_t rather than int.
    pixels.assign(static_cast<size_t>(width) * height, fillColor);
    coverage.assign(pixels.size(), 0.0f);
    ++version;
}

void PaintableTexture::Fill(const Color& color) {
    fillColor = color;
    Clear();
}

Color PaintableTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear;
    return pixels[static_cast<size_t>(y) * width + x];
}

float PaintableTexture::Coverage(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return coverage[static_cast<size_t>(y) * width + x];
}

void PaintableTexture::PaintTexel(int x, int y, const Color& color, float opacity) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity <= 0.0f) return;
    const size_t i = static_cast<size_t>(y) * width + x;
    pixels[i] = Color::Lerp(pixels[i], color, opacity);
    // Paint covers a share of what is still bare, so coverage nears 1 without passing it: two
    // coats at 0.5 give 0.5, then 0.75.
    coverage[i] = coverage[i] + opacity * (1.0f - coverage[i]);
    ++version;
}

void PaintableTexture::OnEnable() {
    Bind();
}

void PaintableTexture::Bind() {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) return;
    // The slot is checked here rather than in SetSlot, since the number of materials is the
    // renderer's.
    if (slot >= renderer->MaterialCount()) {
        Log::Warning("PaintableTexture on " + GetGameObject().Name() +
                     ": the renderer has no material slot " + std::to_string(slot));
        return;
    }
    if (Material* material = renderer->GetMaterial(slot)) {
        material->SetMainTexture(texture.get());
        material->SetColor(baseColor);
    }
}

} // namespace engine

/*
 * Checks the sizes and the alpha that images report: native size from a sprite or texture, minimum
 * size from sprite borders, and visibility from colour and groups. Sprites and textures are local
 * objects that the tests hand over by address, so they have to live as long as the checks that use
 * them.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class GraphicTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after the engine, because members are initialised in this order and the canvas is
    // made while the engine exists.
    Canvas& canvas = MakeCanvas();
};

} // namespace

TEST_F(GraphicTest, ImageNativeAndPreferredSizeComeFromTheSpriteInCanvasUnits) {
    Texture texture("hand", 512, 512);
    Sprite sprite("hand", {120, 80}, {0.25f, 0.1f}, 100.0f, &texture);
    // The pivot is given as a fraction and reported in pixels: 0.25 × 120 = 30 and 0.1 × 80 = 8.
    EXPECT_TRUE(Near(sprite.Pivot(), {30, 8}));
    EXPECT_EQ(sprite.GetTexture(), &texture);

    Image& image = MakeImage(canvas.GetTransform(), "image", 0, 0, 10, 10);
    RectTransform& rect = image.GetRectTransform();
    rect.SetAnchorMax({1, 1}); // stretched: native size collapses the anchors
    EXPECT_FLOAT_EQ(image.PreferredWidth(), 0.0f);
    image.SetNativeSize(); // without a sprite nothing happens
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1, 1));

    image.SetSprite(&sprite);
    image.SetNativeSize();
    EXPECT_EQ(rect.AnchorMax(), rect.AnchorMin());
    EXPECT_TRUE(Near(rect.Size(), {120, 80}));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 80.0f);

    // A sprite of 200 pixels per unit on a canvas of 100 shows at half its pixel size.
    Sprite dense("dense", {120, 80}, {0.5f, 0.5f}, 200.0f);
    image.SetSprite(&dense);
    image.SetNativeSize();
    // 120 × 100 / 200 = 60 and 80 × 100 / 200 = 40.
    EXPECT_TRUE(Near(rect.Size(), {60, 40}));

    // Sprites are held weakly.
    {
        Sprite temporary("temporary", {10, 10});
        image.SetSprite(&temporary);
        EXPECT_EQ(image.GetSprite(), &temporary);
    }
    EXPECT_EQ(image.GetSprite(), nullptr);
}

TEST_F(GraphicTest, FillAmountIsClampedAndSlicedImagesHaveTheirBordersAsMinimum) {
    Image& image = MakeImage(canvas.GetTransform(), "image", 0, 0, 10, 10);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    image.SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);

    Sprite framed("frame", {64, 64}, {0.5f, 0.5f}, 100.0f, nullptr, {10, 12, 14, 16});
    image.SetSprite(&framed);
    EXPECT_FLOAT_EQ(image.MinWidth(), 0.0f);
    image.SetType(ImageType::Sliced);
    // Left and right borders add up to 10 + 14 = 24, bottom and top to 12 + 16 = 28. While the
    // image was still filled, the same borders did not count.
    EXPECT_FLOAT_EQ(image.MinWidth(), 24.0f);
    EXPECT_FLOAT_EQ(image.MinHeight(), 28.0f);
}

TEST_F(GraphicTest, RawImageNativeSizeIsTheShownPartOfItsTexture) {
    RectTransform& rect = MakeRect(canvas.GetTransform(), "raw", 0, 0, 10, 10);
    RawImage& raw = rect.GetGameObject().AddComponent<RawImage>();
    Texture texture("photo", 400, 300);
    raw.SetTexture(&texture);
    raw.SetUvRect({0, 0, 0.5f, 1});
    raw.SetNativeSize();
    // Half of the 400 px width and the full height of 300 px are shown.
    EXPECT_TRUE(Near(rect.Size(), {200, 300}));
}

TEST_F(GraphicTest, EffectiveAlphaMultipliesColourAndGroups) {
    Image& image = MakeImage(canvas.GetTransform(), "image", 0, 0, 10, 10);
    image.SetColor(Color(1, 1, 1, 0.5f));
    canvas.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // The colour's 0.5 times the canvas group's 0.5.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.25f);
    EXPECT_EQ(image.GetCanvas(), &canvas);
}

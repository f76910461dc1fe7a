/*
 * Checks how a canvas turns the screen size into a scale factor, a root rectangle and world
 * corners, and how nesting, cameras and groups change the outcome. The tests build a canvas, alter
 * the screen, the scaler or the hierarchy, and read back sizes, corners or flags. A new screen
 * size and the destruction of a camera are given a frame to take effect before they are checked.
 * Where a test sets no screen size, the expected numbers rest on 1080×1920 pixels.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::uitest;

namespace {

class CanvasTest : public ::testing::Test {
protected:
    Engine engine;
};

} // namespace

TEST_F(CanvasTest, ScaleFactorFollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        int width, height;
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float scale;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // With a reference of 1080×1920, a 1440×2960 screen has a width ratio of 1.333 and a height
    // ratio of 1.542. Match 0 takes the width ratio and match 1 the height ratio, while Expand
    // takes the smaller and Shrink the larger of the two. For 2160×1920 the ratios are 2 and 1, so
    // halfway is the square root of 2.
    const Case cases[] = {
        {1080, 1920, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {720, 1280, M::MatchWidthOrHeight, 0.0f, 2.0f / 3.0f},
        {1440, 2960, M::MatchWidthOrHeight, 0.0f, 1440.0f / 1080.0f},
        {1440, 2960, M::MatchWidthOrHeight, 1.0f, 2960.0f / 1920.0f},
        // Halfway in log space: the geometric mean of the two ratios.
        {1440, 2960, M::MatchWidthOrHeight, 0.5f, std::sqrt(1440.0f / 1080.0f * 2960.0f / 1920.0f)},
        {2160, 1920, M::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {1440, 2960, M::Expand, 0.0f, 1440.0f / 1080.0f},
        {1440, 2960, M::Shrink, 0.0f, 2960.0f / 1920.0f},
    };
    Canvas& canvas = MakeCanvas();
    auto& scaler = *canvas.GetComponent<CanvasScaler>();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Application::SetScreen(c.width, c.height, 200.0f);
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        engine.RunFrame();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
        // The root rectangle covers the screen in pixels: size × scale = screen, centred on it.
        RectTransform& root = canvas.GetRectTransform();
        EXPECT_TRUE(Near(root.Size() * canvas.ScaleFactor(), glm::vec2(c.width, c.height), 1e-2f));
        auto corners = root.GetWorldCorners();
        EXPECT_TRUE(Near(corners[0], {0, 0, 0}, 1e-2f));
        EXPECT_TRUE(Near(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height), 0}, 1e-2f));
    }
}

TEST_F(CanvasTest, ConstantPixelSizeAndNoScalerUseTheSetFactor) {
    Canvas& canvas = MakeCanvas();
    auto& scaler = *canvas.GetComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // Two pixels per unit: 1080 / 2 = 540 units wide and 1920 / 2 = 960 high.
    EXPECT_TRUE(Near(canvas.GetRectTransform().Size(), {540, 960}));

    // With the scaler off, its factor of 2 no longer counts and the canvas's own factor applies,
    // which is 1 until it is set. A factor of 4 then leaves 1080 / 4 = 270 by 1920 / 4 = 480
    // units.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    canvas.SetScaleFactor(4.0f);
    EXPECT_TRUE(Near(canvas.GetRectTransform().Size(), {270, 480}));
}

TEST_F(CanvasTest, ChildrenOfAnOverlayCanvasLiveInScreenPixels) {
    Application::SetScreen(720, 1280, 200.0f);
    Canvas& canvas = MakeCanvas();
    engine.RunFrame();
    // A 100×100 box anchored at the top-right corner, 20 units in from both edges, at scale 2/3.
    RectTransform& box =
        GameObjectUi::EnsureRectTransform(GameObjectUi::Create("Box", &canvas.GetTransform()));
    box.SetAnchorMin({1, 1});
    box.SetAnchorMax({1, 1});
    box.SetPivot({1, 1});
    box.SetAnchoredPosition({-20, -20});
    auto corners = box.GetWorldCorners();
    // 20 units are 13.33 px at this scale, so the top-right corner lands at about (706.67,
    // 1266.67). The opposite corner is 20 + 100 units in, which is 80 px, at (640, 1200).
    float s = 720.0f / 1080.0f;
    EXPECT_TRUE(Near(glm::vec2(corners[2]), {720 - 20 * s, 1280 - 20 * s}));
    EXPECT_TRUE(Near(glm::vec2(corners[0]), {720 - 120 * s, 1280 - 120 * s}));

    // The screen turns: the box follows its anchors at the next layout pass.
    Application::SetScreen(1080, 1920, 200.0f);
    engine.RunFrame();
    EXPECT_TRUE(Near(glm::vec2(box.GetWorldCorners()[2]), {1060, 1900}));
}

TEST_F(CanvasTest, NestedCanvasesKnowTheirRootAndSortingOrder) {
    Canvas& root = MakeCanvas("Root", 3);
    GameObject& nestedObject = GameObjectUi::Create("Nested", &root.GetTransform());
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    nested.SetSortingOrder(7);

    EXPECT_TRUE(root.IsRootCanvas());
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(&nested.RootCanvas(), &root);
    // The nested canvas has an order of 7 of its own, but it sorts with its root's 3 until it
    // overrides sorting.
    EXPECT_EQ(nested.EffectiveSortingOrder(), 3);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(nested.EffectiveSortingOrder(), 7);

    // A disabled canvas is no canvas: the nested one becomes a root and fills the screen.
    root.SetEnabled(false);
    EXPECT_TRUE(nested.IsRootCanvas());
    engine.RunFrame();
    EXPECT_TRUE(Near(nested.GetRectTransform().Size(), {1080, 1920}));
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewAtThePlaneDistance) {
    GameObject& camObject = GameObject::Create("Camera");
    camObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = camObject.AddComponent<FakeCamera>();
    Canvas& canvas = MakeCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetPlaneDistance(100);
    canvas.SetWorldCamera(&camera);
    EXPECT_EQ(canvas.EventCamera(), &camera);

    // Screen corners projected to the plane 100 in front: half width 540 px × 100 / 1000 = 54 units.
    auto corners = canvas.GetRectTransform().GetWorldCorners();
    EXPECT_TRUE(Near(corners[0], {-54, -96, 90}));
    EXPECT_TRUE(Near(corners[2], {54, 96, 90}));
    for (int i = 0; i < 4; ++i) {
        // The z of a screen point is the depth along the view axis, not the distance from the eye,
        // so it is 100 at all four corners even though they lie off axis.
        glm::vec3 screen = camera.WorldToScreenPoint(corners[i]);
        EXPECT_NEAR(screen.z, 100.0f, 1e-3f);
    }

    // The camera is held weakly: once destroyed the canvas behaves as an overlay canvas.
    Destroy(camObject);
    engine.RunFrame();
    EXPECT_EQ(canvas.WorldCamera(), nullptr);
    EXPECT_EQ(canvas.EventCamera(), nullptr);
    engine.RunFrame(); // placed again in the next layout pass
    EXPECT_TRUE(Near(canvas.GetRectTransform().GetWorldCorners()[2], {1080, 1920, 0}));
}

TEST_F(CanvasTest, CanvasGroupsMultiplyAlphaAndAndTheirFlags) {
    Canvas& canvas = MakeCanvas();
    GameObject& outer = GameObjectUi::Create("Outer", &canvas.GetTransform());
    GameObject& middle = GameObjectUi::Create("Middle", &outer.GetTransform());
    GameObject& leaf = GameObjectUi::Create("Leaf", &middle.GetTransform());
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& middleGroup = middle.AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    middleGroup.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::CumulativeAlpha(leaf), 0.25f);

    outerGroup.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf));
    // Ignoring the parents cuts the chain at the middle group: the outer group's flag no longer
    // reaches the leaf, and only the middle alpha of 0.5 is left of the product.
    middleGroup.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FLOAT_EQ(CanvasGroup::CumulativeAlpha(leaf), 0.5f);

    // The chain is joined again first, so that the outer group's alpha of 0.5 and its interaction
    // block can be seen passing through the disabled middle group.
    middleGroup.SetIgnoreParentGroups(false);
    middleGroup.SetEnabled(false); // a disabled group has no say
    EXPECT_FLOAT_EQ(CanvasGroup::CumulativeAlpha(leaf), 0.5f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
}

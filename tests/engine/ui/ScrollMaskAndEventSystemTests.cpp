/*
 * Checks scroll positions, masking and the choice of the active event system component. The scroll
 * tests move a content rectangle by normalised position and read its corner on the screen. The
 * mask tests send pointer positions through the event system or ask what remains visible. The last
 * test enables, disables and destroys two components and watches which one's drag threshold the
 * shared event system uses. Results are read straight after each call, without running a frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventSystemComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// A 100×100 view at (200, 300) on a 400×300 content, which starts with its lower-left corner on the
// view's.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RectTransform& rect = MakeRect(canvas.GetTransform(), "Scroll", 200, 300, 100, 100);
        scroll = &rect.GetGameObject().AddComponent<ScrollRect>();
        content = &MakeRect(rect, "Content", 0, 0, 400, 300);
        scroll->SetContent(content);
    }
    // The corner is read from the world corners and not from the scroll rect, so the tests check
    // actual movement independently of the reported position.
    glm::vec2 ContentCorner() const { return glm::vec2(content->GetWorldCorners()[0]); }

    Engine engine;
    Canvas& canvas = MakeCanvas();
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

} // namespace

TEST_F(ScrollViewTest, NormalisedPositionsSayWhichPartOfTheContentShows) {
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(0.0f, 0.0f));
    struct Case {
        glm::vec2 position;
        glm::vec2 corner; // the content's lower-left corner on the screen
    };
    // The content can travel 400 - 100 = 300 units across and 300 - 100 = 200 up. Its corner is
    // the view's corner minus position times travel, so 0.5 and 0.25 give 200 - 150 and 300 - 50.
    // Values outside 0 to 1 are not clamped: 1.5 moves the content by 450.
    const std::vector<Case> cases = {
        {{1.0f, 1.0f}, {200 - 300, 300 - 200}},
        {{0.5f, 0.25f}, {200 - 150, 300 - 50}},
        {{0.0f, 0.0f}, {200, 300}},
        {{1.5f, -0.5f}, {200 - 450, 300 + 100}}, // past the edges
    };
    for (const Case& c : cases) {
        scroll->SetNormalizedPosition(c.position);
        EXPECT_FLOAT_EQ(ContentCorner().x, c.corner.x);
        EXPECT_FLOAT_EQ(ContentCorner().y, c.corner.y);
        EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), c.position.x);
        EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), c.position.y);
    }
}

TEST_F(ScrollViewTest, TheViewportIsTheViewWhenThereIsOneAndFittingContentDoesNotScroll) {
    RectTransform& viewport = MakeRect(scroll->GetTransform(), "Viewport", 0, 0, 50, 100);
    scroll->SetViewport(&viewport);
    // Once a viewport is set it replaces the scroll rect's own rectangle, so the horizontal travel
    // grows to 400 - 50 = 350.
    EXPECT_EQ(&scroll->ViewRect(), &viewport);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(ContentCorner().x, 200 - 350);

    // The content is now smaller than the 50 by 100 viewport on both axes, which leaves no travel
    // to divide by. Setting a position then moves nothing, and reading gives 1 or 0 depending on
    // which side of the view's edge the content's corner lies.
    content->SetSizeDelta({40, 60});
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    const glm::vec2 before = ContentCorner();
    scroll->SetNormalizedPosition({1.0f, 1.0f});
    EXPECT_EQ(ContentCorner(), before);
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(1.0f, 0.0f)); // left of the view's edge, bottom on it

    scroll->SetContent(nullptr);
    // Without content both axes read zero, and the setter below must cope with the missing
    // rectangle.
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(0.0f));
    scroll->SetNormalizedPosition({0.5f, 0.5f}); // nothing to move
}

TEST(MaskTest, MaskedImagesTakeThePointerOnlyInsideTheirMasks) {
    Engine engine;
    Canvas& canvas = MakeCanvas();
    Image& frame = MakeImage(canvas.GetTransform(), "Frame", 100, 100, 200, 200);
    frame.SetRaycastTarget(false);
    Mask& mask = frame.GetGameObject().AddComponent<Mask>();
    Image& picture = MakeImage(frame.GetTransform(), "Picture", -50, -50, 300, 300);
    Image& inner = MakeImage(picture.GetTransform(), "Inner", 0, 0, 100, 100);
    // The inner image overlaps the tested points, so it is kept out of the raycast and serves only
    // to show that masks are found through several levels of parents.
    inner.SetRaycastTarget(false);

    // The front hit is the topmost one; an empty list becomes an empty name, so that a miss can be
    // compared like a hit.
    auto hit = [](glm::vec2 p) {
        auto hits = EventSystem::Current().RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().gameObject->Name();
    };
    EXPECT_EQ(hit({150, 150}), "Picture");
    EXPECT_EQ(hit({100, 100}), "Picture"); // the mask's edge is inside
    EXPECT_EQ(hit({75, 150}), "");         // on the picture, outside the mask
    EXPECT_EQ(Mask::MasksOf(picture), (std::vector<Mask*>{&mask}));
    EXPECT_EQ(Mask::MasksOf(inner), (std::vector<Mask*>{&mask}));
    EXPECT_TRUE(Mask::MasksOf(frame).empty()); // its own shape

    picture.SetMaskable(false);
    EXPECT_EQ(hit({75, 150}), "Picture");
    // Restored first, so that the next hit is explained by the disabled mask alone.
    picture.SetMaskable(true);
    mask.SetEnabled(false);
    EXPECT_EQ(hit({75, 150}), "Picture");
    mask.SetEnabled(true);
    frame.SetEnabled(false); // a mask without its graphic clips nothing
    EXPECT_EQ(hit({75, 150}), "Picture");
}

TEST(MaskTest, WhatMasksLeaveShown) {
    Engine engine;
    Canvas& canvas = MakeCanvas();
    Image& frame = MakeImage(canvas.GetTransform(), "Frame", 100, 100, 200, 200);
    Mask& mask = frame.GetGameObject().AddComponent<Mask>();
    Image& inside = MakeImage(frame.GetTransform(), "Inside", 10, 10, 20, 20);
    Image& outside = MakeImage(frame.GetTransform(), "Outside", 250, 0, 20, 20);
    EXPECT_TRUE(Mask::IsShown(frame));
    EXPECT_TRUE(Mask::IsShown(inside));
    EXPECT_FALSE(Mask::IsShown(outside));
    // Hiding the graphic affects the frame's own image, while its shape goes on limiting the
    // children.
    mask.SetShowMaskGraphic(false);
    EXPECT_FALSE(Mask::IsShown(frame));
    EXPECT_TRUE(Mask::IsShown(inside)); // a hidden mask graphic still clips
    EXPECT_FALSE(Mask::IsShown(outside));
}

TEST(EventSystemComponentTest, TheOneEnabledLastDrivesTheRouting) {
    Engine engine;
    // The component lookup is null until one is enabled, whereas the shared event system is
    // available even without a component.
    EXPECT_EQ(EventSystemComponent::Current(), nullptr);
    auto& first = GameObject::Create("First").AddComponent<EventSystemComponent>();
    first.SetPixelDragThreshold(12);
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 12);
    auto& second = GameObject::Create("Second").AddComponent<EventSystemComponent>();
    EXPECT_EQ(EventSystemComponent::Current(), &second);
    // The second component took over on being added, bringing its own default threshold of 10 in
    // place of the 12 set on the first.
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 10);
    first.SetPixelDragThreshold(30); // not current: kept for when it is
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 10);
    second.SetEnabled(false);
    EXPECT_EQ(EventSystemComponent::Current(), &first);
    // Control falls back to the component still enabled, and the value stored while it was not
    // current now takes effect.
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 30);
    // Made current again first, so that the destruction has to hand control back just as disabling
    // did.
    second.SetEnabled(true);
    DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(EventSystemComponent::Current(), &first);
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 30);
    first.SetPixelDragThreshold(-4);
    // A negative threshold is clamped to zero.
    EXPECT_EQ(first.PixelDragThreshold(), 0);
}

/*
 * Checks how a ScrollRect turns a normalised position into a place for its content, and back
 * again. The fixture puts a content larger than the view under one canvas; the tests set positions
 * and read where the content's lower-left corner lands. On this overlay canvas of scale 1, world
 * corners are screen positions, so an expected value is the view's corner minus the distance
 * scrolled.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/runtime/Engine.h"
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
    // The distance scrolled is the position times the hidden size, 400 - 100 = 300 across and 300
    // - 100 = 200 up, so {0.5, 0.25} moves the corner by 150 and 50. Nothing is clamped: 1.5 moves
    // it by 450.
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
    EXPECT_EQ(&scroll->ViewRect(), &viewport);
    // The hidden width is now measured against the viewport, 400 - 50 = 350, and no longer against
    // the 100-wide view.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(ContentCorner().x, 200 - 350);

    content->SetSizeDelta({40, 60});
    // Content of 40 by 60 fits the 50 by 100 viewport, so setting a position leaves it at x =
    // -150, where the last scroll put it.
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    const glm::vec2 before = ContentCorner();
    scroll->SetNormalizedPosition({1.0f, 1.0f});
    EXPECT_EQ(ContentCorner(), before);
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(1.0f, 0.0f)); // left of the view's edge, bottom on it

    scroll->SetContent(nullptr);
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(0.0f));
    scroll->SetNormalizedPosition({0.5f, 0.5f}); // nothing to move
}

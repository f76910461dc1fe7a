/*
 * Checks how layout groups, layout elements and size fitters turn minimum, preferred and flexible
 * sizes into rectangles. A test builds a small tree under the fixture's canvas, writes settings to
 * the components, and reads the rectangles back once a frame, a forced rebuild or a direct fitter
 * call has applied the layout. Expected values are screen rectangles with y pointing up, so a
 * column fills from its largest y downwards. Several tests change the same tree step by step,
 * which makes the order of their blocks matter: each block starts from the sizes and settings the
 * previous one left.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/time/Routine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// Corner 0 is the bottom left and corner 2 the top right, so the two opposite corners give the
// whole rectangle. This holds while nothing above the rectangle is rotated.
engine::Rect ScreenRect(const RectTransform& rect) {
    auto c = rect.GetWorldCorners();
    return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

::testing::AssertionResult RectNear(const engine::Rect& a, const engine::Rect& b) {
    // The tolerance of 0.001 absorbs float rounding in the divided sizes, and the failure text
    // below prints both rectangles because a bare boolean would not tell which side moved.
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
        std::abs(a.height - b.height) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << "), expected (" << b.x
           << ", " << b.y << ", " << b.width << ", " << b.height << ")";
}

// Sets a label's text and reads its fitted size at the end of the frame, as a self-sizing notice does.
class Notice : public Behaviour {
public:
    Text* label = nullptr;
    // No fitted size is negative, so -1 marks a measurement that has not been taken yet.
    glm::vec2 measured{-1.0f};

    // The text is taken by value so that it lives in the coroutine's own frame; a reference to the
    // caller's temporary could dangle once the routine suspends.
    Routine CRShow(std::string text) {
        label->SetText(std::move(text));
        // The new text changes the fitted size only in the layout pass, so reading before this
        // wait would give the size of the old text.
        co_await WaitForEndOfFrame{};
        measured = label->GetRectTransform().Size();
    }
};

class LayoutTest : public ::testing::Test {
protected:
    // A child with a fixed size, and layout sizes from a layout element where given (negative: none).
    RectTransform& AddChild(RectTransform& parent, const std::string& name, glm::vec2 size,
                            glm::vec2 preferred, glm::vec2 min = {-1, -1}) {
        // The size given here survives only on an axis the parent group does not control; on a
        // controlled axis the group replaces it from the layout element.
        RectTransform& rect = MakeRect(parent, name, 0, 0, size.x, size.y);
        auto& element = rect.GetGameObject().AddComponent<LayoutElement>();
        element.SetPreferredWidth(preferred.x);
        element.SetPreferredHeight(preferred.y);
        element.SetMinWidth(min.x);
        element.SetMinHeight(min.y);
        return rect;
    }

    // Members are built in declaration order, so the engine exists before MakeCanvas runs and is
    // destroyed after the canvas reference is gone.
    Engine engine;
    Canvas& canvas = MakeCanvas();
};

} // namespace

TEST_F(LayoutTest, VerticalGroupPlacesChildrenWithPaddingSpacingAlignmentAndExpansion) {
    struct Case {
        const char* name;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        TextAnchor alignment;
        engine::Rect first, second; // screen rectangles; the container spans (100, 100) to (400, 500)
    };
    // Padding of 10 left, 20 right, 30 top and 40 bottom leaves an inner area from (110, 140) to
    // (380, 470), which is 270 by 330. The children and the spacing need 50 + 5 + 60 = 115 of its
    // height. Centring therefore drops the block by 215 / 2 = 107.5, which puts the first child's
    // top at 362.5 and its bottom at 312.5. In the last case the kept widths of 80 and 120 end at
    // x = 380, so they start at 300 and 260.
    const Case cases[] = {
        {"preferred sizes from the top left",
         true,
         true,
         false,
         false,
         TextAnchor::UpperLeft,
         {110, 420, 100, 50},
         {110, 355, 100, 60}},
        {"centred block",
         true,
         true,
         false,
         false,
         TextAnchor::MiddleCenter,
         {195, 312.5f, 100, 50},
         {195, 247.5f, 100, 60}},
        // 215 units to spare: half each in height; the full inner width.
        {"expanded",
         true,
         true,
         true,
         true,
         TextAnchor::UpperLeft,
         {110, 312.5f, 270, 157.5f},
         {110, 140, 270, 167.5f}},
        // Sizes are kept; each child is aligned in its own cell.
        {"sizes kept, aligned right",
         false,
         false,
         false,
         false,
         TextAnchor::UpperRight,
         {300, 420, 80, 50},
         {260, 355, 120, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& container = MakeRect(canvas.GetRectTransform(), c.name, 100, 100, 300, 400);
        auto& group = container.GetGameObject().AddComponent<VerticalLayoutGroup>();
        // The arguments run left, right, top, bottom; four different values make a swapped pair
        // show up in the expected rectangles.
        group.SetPadding(RectOffset(10, 20, 30, 40));
        group.SetSpacing(5);
        group.SetChildAlignment(c.alignment);
        group.SetChildControlWidth(c.controlWidth);
        group.SetChildControlHeight(c.controlHeight);
        group.SetChildForceExpandWidth(c.expandWidth);
        group.SetChildForceExpandHeight(c.expandHeight);
        // The fixed width of 80 differs from the preferred width of 100, so the result tells
        // whether the group took control of the width.
        RectTransform& first = AddChild(container, "first", {80, 50}, {100, 50});
        RectTransform& second = AddChild(container, "second", {120, 60}, {100, 60});
        engine.RunFrame();
        EXPECT_TRUE(RectNear(ScreenRect(first), c.first));
        EXPECT_TRUE(RectNear(ScreenRect(second), c.second));
        // As a layout element the group reports padding + children + one spacing.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(container), 70 + 50 + 5 + 60);
        // All cases share one engine and canvas, so a finished container is switched off before
        // the next one is laid out in the same place.
        container.GetGameObject().SetActive(false);
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceFromMinimumToPreferredToFlexible) {
    RectTransform& row = MakeRect(canvas.GetRectTransform(), "Row", 0, 0, 400, 100);
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetPadding(RectOffset(20, 10, 0, 0));
    // The children start with no size at all, so any width or height they show later comes from
    // the group. Their height of 40 hangs from the row's top at 100, hence y = 60 throughout.
    group.SetSpacing(10);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = AddChild(row, "a", {0, 0}, {50, 40});
    RectTransform& b = AddChild(row, "b", {0, 0}, {100, 40});
    engine.RunFrame();
    // Preferred 190 of 400: the 210 left go half to each child (force expand).
    EXPECT_TRUE(RectNear(ScreenRect(a), {20, 60, 155, 40}));
    // The first child ends at 20 + 50 + 105 = 175, and the spacing of 10 puts the second at 185.
    // Its 100 + 105 = 205 units reach 390, which leaves the right padding of 10.
    EXPECT_TRUE(RectNear(ScreenRect(b), {185, 60, 205, 40}));

    // Without expansion and less room than preferred: minimum plus the same share of the rest.
    group.SetChildForceExpandWidth(false);
    group.SetPadding(RectOffset());
    group.SetSpacing(0);
    // The minimum widths add up to 40 and the preferred ones to 120. A row of 100 covers (100 -
    // 40) / (120 - 40) = 0.75 of the way between them, so each child gets 20 + 0.75 * 40 = 50.
    row.SetSizeDelta({100, 100});
    a.GetGameObject().GetComponent<LayoutElement>()->SetMinWidth(20);
    b.GetGameObject().GetComponent<LayoutElement>()->SetMinWidth(20);
    b.GetGameObject().GetComponent<LayoutElement>()->SetPreferredWidth(60);
    a.GetGameObject().GetComponent<LayoutElement>()->SetPreferredWidth(60);
    engine.RunFrame();
    EXPECT_TRUE(RectNear(ScreenRect(a), {0, 60, 50, 40}));
    EXPECT_TRUE(RectNear(ScreenRect(b), {50, 60, 50, 40}));

    // Flexible children take the surplus by their flexible share.
    row.SetSizeDelta({300, 100});
    // With 300 units and 120 preferred, 180 are left over. Shares of 1 and 3 split them into 45
    // and 135, added to the preferred 60: widths of 105 and 195.
    a.GetGameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    b.GetGameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(3);
    engine.RunFrame();
    EXPECT_TRUE(RectNear(ScreenRect(a), {0, 60, 105, 40}));
    EXPECT_TRUE(RectNear(ScreenRect(b), {105, 60, 195, 40}));
}

TEST_F(LayoutTest, GroupsNoticeChildrenAddedRemovedDeactivatedAndIgnored) {
    RectTransform& column = MakeRect(canvas.GetRectTransform(), "Column", 0, 0, 100, 1000);
    auto& group = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    group.SetSpacing(10);
    RectTransform& a = AddChild(column, "a", {0, 0}, {100, 50});
    // This frame lays the column out with one child, so the child added next has to trigger a new
    // layout by itself.
    engine.RunFrame();
    RectTransform& b = AddChild(column, "b", {0, 0}, {100, 50});
    engine.RunFrame();
    // The second child's top lies below the first child's 50 units and the spacing of 10.
    EXPECT_FLOAT_EQ(ScreenRect(b).YMax(), 1000 - 60);

    // Only the sibling order changes here, with no size touched, and the two children must still
    // trade places.
    b.SetAsFirstSibling();
    engine.RunFrame();
    EXPECT_FLOAT_EQ(ScreenRect(a).YMax(), 1000 - 60);

    b.GetGameObject().SetActive(false);
    engine.RunFrame();
    // The spacing goes together with the inactive child: the remaining one returns to the very
    // top, not to 10 below it.
    EXPECT_FLOAT_EQ(ScreenRect(a).YMax(), 1000);

    b.GetGameObject().SetActive(true);
    // The child is active again but opts out, so it must take neither height nor spacing.
    b.GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(ScreenRect(a).YMax(), 1000);

    // Taking part again pushes the first child back down, so the final check can only pass if the
    // destruction itself causes a new layout.
    b.GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(false);
    engine.RunFrame();
    Destroy(b.GetGameObject());
    // Two frames leave time for the object to go in one and for the column to be laid out without
    // it in the next.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(ScreenRect(a).YMax(), 1000);
}

TEST_F(LayoutTest, ContentSizeFitterSizesATextToItsPreferredSizeInTheLayoutPass) {
    RectTransform& rect = MakeRect(canvas.GetRectTransform(), "Label", 0, 0, 10, 10);
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("Hello");
    auto& fitter = rect.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_TRUE(Near(rect.Size(), {10, 10})); // not before the layout pass
    engine.RunFrame();
    float oneLine = text.LineHeight();
    EXPECT_TRUE(Near(rect.Size(), {text.PreferredWidth(), oneLine}));
    // Kept as a plain number because the rectangle is resized with each later text.
    float helloWidth = rect.Size().x;

    text.SetText("Hello Hello\nHello");
    engine.RunFrame();
    // The wider line holds the word twice plus a space, so it must exceed two single words; the
    // line break alone accounts for the second line of height.
    EXPECT_GT(rect.Size().x, helloWidth * 2);
    EXPECT_NEAR(rect.Size().y, 2 * oneLine, 1e-3f);

    // Vertical fit only: the width stays and the text wraps into it.
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    // One unit more than the word keeps rounding from breaking it, yet two words cannot share a
    // line. The text has three words, so it wraps to three lines.
    rect.SetSizeDelta({helloWidth + 1, 10});
    engine.RunFrame();
    EXPECT_EQ(text.LineCount(), 3);
    EXPECT_NEAR(rect.Size().y, 3 * oneLine, 1e-3f);
}

TEST_F(LayoutTest, FittedColumnOfTextsGrowsWithItsContent) {
    RectTransform& column = MakeRect(canvas.GetRectTransform(), "Column", 0, 0, 300, 10);
    auto& group = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetPadding(RectOffset(0, 0, 40, 40));
    group.SetSpacing(20);
    group.SetChildForceExpandHeight(false);
    // The fitter reads the preferred height of the group on the same object, which in turn sums up
    // its texts, so heights travel from the children up to the column.
    column.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Text*> texts;
    for (const char* value : {"One", "Two lines\nhere"}) {
        // Each label starts at zero size and has no fitter of its own; the group gives it both
        // width and height.
        RectTransform& rect = MakeRect(column, value, 0, 0, 0, 0);
        Text& text = rect.GetGameObject().AddComponent<Text>();
        text.SetFontSize(30);
        text.SetText(value);
        texts.push_back(&text);
    }
    engine.RunFrame();
    float line = texts[0]->LineHeight();
    // Padding of 40 + 40, one gap of 20, and one line plus two lines of text.
    EXPECT_NEAR(column.Size().y, 80 + 20 + 3 * line, 1e-3f);
    EXPECT_NEAR(texts[1]->GetRectTransform().Size().y, 2 * line, 1e-3f);
    // Only the height is fitted, so the column keeps its 300 units of width and hands all of them
    // to the label.
    EXPECT_NEAR(texts[1]->GetRectTransform().Size().x, 300, 1e-3f);
}

TEST_F(LayoutTest, ImmediateRebuildLaysOutWithoutAFrameAndFitterCallsMeasureFirst) {
    RectTransform& column = MakeRect(canvas.GetRectTransform(), "Column", 0, 0, 200, 10);
    auto& group = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    auto& fitter = column.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform& a = AddChild(column, "a", {0, 0}, {100, 70});

    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_FLOAT_EQ(column.Size().y, 70);
    // The preferred width is 100, but width expansion is left on and stretches the child over the
    // full 200 units.
    EXPECT_TRUE(RectNear(ScreenRect(a), {0, 0, 200, 70}));

    a.GetGameObject().GetComponent<LayoutElement>()->SetPreferredHeight(90);
    // No frame or rebuild runs in between, so the call must measure the children again itself;
    // with sizes kept from the last pass it would still give 70.
    fitter.SetLayoutVertical();
    EXPECT_FLOAT_EQ(column.Size().y, 90);
}

TEST_F(LayoutTest, EndOfFrameRoutinesSeeTheFramesLayout) {
    RectTransform& rect = MakeRect(canvas.GetRectTransform(), "Label", 0, 0, 0, 0);
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetFontSize(30);
    auto& fitter = rect.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& notice = rect.GetGameObject().AddComponent<Notice>();
    notice.label = &text;
    // Settles the layout with an empty label first, so the size measured later must come from the
    // text the routine sets.
    engine.RunFrame();

    notice.StartCoroutine(notice.CRShow("Evidence found"));
    // Starting the routine does not take the measurement; it comes at the end of the next frame.
    EXPECT_TRUE(Near(notice.measured, {-1, -1}));
    engine.RunFrame();
    EXPECT_TRUE(Near(notice.measured, {text.PreferredWidth(), text.LineHeight()}));
    // Rules out that the check above passed by comparing two empty sizes.
    EXPECT_GT(notice.measured.x, 100.0f);
}

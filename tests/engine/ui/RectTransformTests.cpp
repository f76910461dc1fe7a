/*
 * Checks the arithmetic linking anchors, pivot, size delta, anchored position and offsets, and the
 * mapping between screen points and rectangles. The fixture supplies a 400 by 300 parent centred
 * on the origin, so expected corners can be worked out by hand from its edges at -200, 200, -150
 * and 150. Setters are applied to a child and read back through other properties, since several of
 * them describe the same stored placement. No frame is needed for geometry; only the refused
 * destruction of a transform runs one.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using engine::uitest::Near;

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = &GameObjectUi::EnsureRectTransform(GameObjectUi::Create("Parent"));
        // The parent sits unscaled at the origin, so a direct child's world corners are also its
        // corners in the parent's space.
        parent->SetSizeDelta({400.0f, 300.0f}); // rect (-200, -150) to (200, 150)
    }

    RectTransform& Child(const std::string& name = "Child") {
        return GameObjectUi::EnsureRectTransform(GameObjectUi::Create(name, parent));
    }

    Engine engine;
    // Points to an object made in SetUp, which runs after the engine member has been constructed.
    RectTransform* parent = nullptr;
};

// A component added while the object still has its plain transform.
class Early : public Behaviour {};

// The first five vectors are inputs and the rest are expected results. The rectangle is measured
// from the child's own pivot, while the local position and corners are measured from the parent's
// pivot.
struct PlacementCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    glm::vec2 localPosition;
    engine::Rect rect;
    glm::vec2 offsetMin, offsetMax;
    std::array<glm::vec2, 4> corners; // bottom-left, top-left, top-right, bottom-right
};

} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectPositionOffsetsAndCorners) {
    // The top bar shows the rules together. Its width is the anchor span of 400 plus the delta of
    // -40, so 360, and its height is 0 + 60. The anchor point is (0, 150), and the anchored
    // position of -10 puts the pivot at y = 140. The lower offset is the anchored position minus
    // delta times pivot: 0 + 40 * 0.5 = 20 and -10 - 60 = -70. The upper offset adds delta times
    // the rest of the pivot: -20 and -10.
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {10, 20},
         {-50, -25, 100, 50},
         {-40, -5},
         {60, 45},
         {{{-40, -5}, {-40, 45}, {60, 45}, {60, -5}}}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         {-190, -130},
         {0, 0, 100, 50},
         {10, 20},
         {110, 70},
         {{{-190, -130}, {-190, -80}, {-90, -80}, {-90, -130}}}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -20},
         {190, 130},
         {-100, -50, 100, 50},
         {-110, -70},
         {-10, -20},
         {{{90, 80}, {90, 130}, {190, 130}, {190, 80}}}},
        {"stretched both ways",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {0, 0},
         {-190, -130, 380, 260},
         {10, 20},
         {-10, -20},
         {{{-190, -130}, {-190, 130}, {190, 130}, {190, -130}}}},
        {"top bar stretched in x",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {-40, 60},
         {0, -10},
         {0, 140},
         {-180, -60, 360, 60},
         {20, -70},
         {-20, -10},
         {{{-180, 80}, {-180, 140}, {180, 140}, {180, 80}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = Child(c.name);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);

        // The anchored position counts from the anchors and the local position from the parent's
        // pivot, so the two agree only where the anchors sit on that pivot.
        EXPECT_TRUE(Near(glm::vec2(rect.LocalPosition()), c.localPosition));
        EXPECT_TRUE(Near(rect.AnchoredPosition(), c.anchoredPosition));
        EXPECT_EQ(rect.GetRect(), c.rect);
        EXPECT_TRUE(Near(rect.OffsetMin(), c.offsetMin));
        EXPECT_TRUE(Near(rect.OffsetMax(), c.offsetMax));
        auto corners = rect.GetWorldCorners();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(glm::vec2(corners[i]), c.corners[i])) << "corner " << i;
    }
}

TEST_F(RectTransformTest, OffsetsOnStretchedAnchorsInsetTheRectFromTheParentEdges) {
    RectTransform& rect = Child();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    // With stretched anchors the offsets are distances from the parent's corners, so an upper
    // offset must be negative to move inwards. The size becomes 400 - 10 - 30 = 360 by 300 - 20 -
    // 40 = 240.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_TRUE(Near(rect.Size(), {360, 240}));
    auto corners = rect.GetWorldCorners();
    EXPECT_TRUE(Near(glm::vec2(corners[0]), {-190, -130}));
    EXPECT_TRUE(Near(glm::vec2(corners[2]), {170, 110}));
    // Setting the upper offset must leave the lower one alone, although both change the same size
    // and position.
    EXPECT_TRUE(Near(rect.OffsetMin(), {10, 20}));
    EXPECT_TRUE(Near(rect.OffsetMax(), {-30, -40}));

    // Zero offsets fill the parent exactly.
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    EXPECT_EQ(rect.GetRect(), engine::Rect(-200, -150, 400, 300));
    // The size delta is the size beyond the anchor span, so it is zero although the rectangle
    // measures 400 by 300.
    EXPECT_TRUE(Near(rect.SizeDelta(), {0, 0}));
}

TEST_F(RectTransformTest, WorldCornersFollowTheParentsPoseAndScale) {
    parent->SetLocalPosition({100, 200, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalEulerAngles({0, 0, 90});
    RectTransform& rect = Child();
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({10, 0});
    auto corners = rect.GetWorldCorners();
    // Local (-40, -25) scaled by 2 and turned 90 degrees counter-clockwise: (50, -80); plus (100, 200).
    EXPECT_TRUE(Near(corners[0], {150, 120, 0}));
    // The opposite corner (60, 25) becomes (120, 50) when scaled and (-50, 120) when turned;
    // adding (100, 200) gives (50, 320).
    EXPECT_TRUE(Near(corners[2], {50, 320, 0}));
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretchesStretchedChildren) {
    RectTransform& corner = Child("corner");
    corner.SetAnchorMin({0, 0});
    corner.SetAnchorMax({0, 0});
    corner.SetAnchoredPosition({10, 20});
    RectTransform& fill = Child("fill");
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({-20, -20});
    // A grandchild is included because the parent's resize reaches it only through the stretched
    // rectangle between them.
    RectTransform& inner = GameObjectUi::EnsureRectTransform(GameObjectUi::Create("inner", &fill));
    inner.SetAnchorMin({1, 1});
    inner.SetAnchorMax({1, 1});
    inner.SetPivot({1, 1});
    inner.SetSizeDelta({10, 10});
    inner.SetAnchoredPosition({-5, -5});

    parent->SetSizeDelta({800, 600});

    EXPECT_TRUE(Near(corner.AnchoredPosition(), {10, 20}));
    // The parent's lower-left corner moved to (-400, -300), and the child stays (10, 20) away from
    // it.
    EXPECT_TRUE(Near(glm::vec2(corner.LocalPosition()), {-390, -280}));
    EXPECT_TRUE(Near(fill.Size(), {780, 580}));
    EXPECT_TRUE(Near(inner.AnchoredPosition(), {-5, -5}));
    // The filling child now reaches from the centre to (390, 290), and its own child's top-right
    // pivot lies 5 units inside that corner.
    EXPECT_TRUE(Near(glm::vec2(inner.GetWorldCorners()[2]), {385, 285}));

    // A pivot change of the parent moves its rectangle around its local origin; children keep their
    // anchored positions within it.
    parent->SetPivot({0, 0});
    EXPECT_TRUE(Near(glm::vec2(corner.LocalPosition()), {10, 20}));
}

TEST_F(RectTransformTest, SizeSettersKeepTheAnchoredPosition) {
    RectTransform& rect = Child();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetAnchoredPosition({0, 30});
    // The anchors span the parent's 400 units, so a width of 100 needs a delta of 100 - 400 =
    // -300. The height is not touched and stays at 100.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_TRUE(Near(rect.Size(), {100, 100}));
    EXPECT_TRUE(Near(rect.SizeDelta(), {-300, 100}));
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {0, 30}));

    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
    // Both vertical anchors move from the bottom edge to the top, so the inset will hold against
    // the top edge if the parent grows.
    EXPECT_EQ(rect.AnchorMin().y, 1.0f);
    EXPECT_EQ(rect.AnchorMax().y, 1.0f);
    auto corners = rect.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[1].y, 140.0f); // top edge 10 below the parent's top
    EXPECT_FLOAT_EQ(corners[0].y, 90.0f);

    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 60);
    // The corners were copied out before the second inset, so they have to be fetched again.
    corners = rect.GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, -180.0f);
    EXPECT_FLOAT_EQ(corners[3].x, -120.0f);
}

TEST_F(RectTransformTest, TransformSettersMoveTheAnchoredPosition) {
    RectTransform& rect = Child();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetLocalPosition({-150, -100, 3});
    // The anchors sit at (-200, -150), and the anchored position is the distance from there: -150
    // + 200 and -100 + 150. Depth has no anchor and passes through unchanged.
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {50, 50}));
    EXPECT_TRUE(Near(rect.AnchoredPosition3D(), {50, 50, 3}));
    rect.SetPosition({0, 0, 0});
    // A world position goes through the same conversion; the parent's origin lies (200, 150) from
    // its lower-left corner.
    EXPECT_TRUE(Near(rect.AnchoredPosition(), {200, 150}));
}

TEST_F(RectTransformTest, EnsureRectTransformReplacesThePlainTransformKeepingPoseAndChildren) {
    GameObject& go = GameObject::Create("Plain");
    go.GetTransform().SetLocalPosition({5, 6, 7});
    go.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObjectUi::Create("Child", &go.GetTransform());
    GameObjectUi::EnsureRectTransform(child).SetAnchoredPosition({10, 0});
    // A tracking reference shows that the old transform is really gone. A raw pointer to it held
    // across the swap would be left dangling.
    Ref<Transform> old(&go.GetTransform());

    RectTransform& rect = GameObjectUi::EnsureRectTransform(go);

    EXPECT_FALSE(old);
    EXPECT_EQ(&go.GetTransform(), &rect);
    EXPECT_EQ(go.GetComponent<RectTransform>(), &rect);
    // The lookup by base type must find one component, which proves that the old transform was
    // replaced and not joined by a second.
    EXPECT_EQ(go.GetComponents<Transform>().size(), 1u);
    EXPECT_TRUE(Near(rect.LocalPosition(), {5, 6, 7}));
    EXPECT_TRUE(Near(rect.LocalScale(), {2, 2, 2}));
    EXPECT_EQ(child.Parent(), &go);
    EXPECT_TRUE(Near(GameObjectUi::EnsureRectTransform(child).AnchoredPosition(), {10, 0}));
    // The child's 10 units are scaled by the kept factor of 2 and added to the kept x of 5, giving
    // 25.
    EXPECT_TRUE(Near(child.GetTransform().Position(), {25, 6, 7}));
    EXPECT_EQ(&GameObjectUi::EnsureRectTransform(go), &rect); // already one: kept

    // The capture has to exist before the call, or the refusal would be logged unseen.
    LogCapture log;
    Destroy(rect);
    engine.RunFrame();
    // Checked after a frame, so a removal that was merely postponed would be noticed as well.
    EXPECT_EQ(go.GetComponent<RectTransform>(), &rect);
    EXPECT_EQ(log.Count("Destroying the transform is not allowed"), 1);
}

TEST_F(RectTransformTest, ComponentsAddedBeforeTheSwapSeeTheRectTransform) {
    auto& go = GameObject::Create("ui");
    auto& early = go.AddComponent<Early>();
    RectTransform& rect = GameObjectUi::EnsureRectTransform(go);
    EXPECT_EQ(&early.GetTransform(), &rect);
    // A transform is a component too, so asking it for its transform must lead back to itself.
    EXPECT_EQ(&rect.GetTransform(), &rect);
    EXPECT_EQ(&go.GetTransform(), &rect);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheRectanglesLocalSpaceWithAndWithoutACamera) {
    // A 200 x 100 rectangle with its pivot a quarter along: in screen space it covers (50, 150)-(250, 250).
    RectTransform& flat = GameObjectUi::EnsureRectTransform(GameObjectUi::Create("Flat"));
    flat.SetSizeDelta({200, 100});
    flat.SetPivot({0.25f, 0.5f});
    flat.SetPosition({100, 200, 0});
    // The same rectangle in the world, seen from a camera 1000 units in front at 1000 px focal length: a
    // point of the z = 0 plane shows at its own x and y.
    RectTransform& far = GameObjectUi::EnsureRectTransform(GameObjectUi::Create("Far"));
    far.SetSizeDelta({200, 100});
    far.SetPivot({0.25f, 0.5f});
    far.SetPosition({100, 200, 0});
    GameObject& eye = GameObject::Create("Eye");
    eye.GetTransform().SetPosition({540, 960, -1000});
    const auto& camera = eye.AddComponent<uitest::FakeCamera>();

    struct Case {
        const char* name;
        glm::vec2 screen;
        glm::vec2 local;
        bool inside;
    };
    // Local points count from the pivot, which lies on the screen at (100, 200): (250, 250) gives
    // (150, 50). The two corner cases show that the border counts as inside, and the last one that
    // mapping does not stop at the border.
    const Case cases[] = {
        {"pivot", {100, 200}, {0, 0}, true},
        {"lower-left corner", {50, 150}, {-50, -50}, true},
        {"upper-right corner", {250, 250}, {150, 50}, true},
        {"outside still maps", {300, 100}, {200, -100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The casts give both entries the same type, without which the braced list could not be
        // iterated.
        for (const ICanvasCamera* through :
             {static_cast<const ICanvasCamera*>(nullptr), static_cast<const ICanvasCamera*>(&camera)}) {
            const RectTransform& rect = through ? far : flat;
            // The outputs start at values that no case expects, so a call that returns true
            // without writing is caught.
            glm::vec2 local(-1.0f);
            ASSERT_TRUE(
                RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, c.screen, through, local));
            EXPECT_TRUE(Near(local, c.local, 0.01f));
            glm::vec3 world(-1.0f);
            ASSERT_TRUE(
                RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, c.screen, through, world));
            EXPECT_TRUE(Near(world, glm::vec3(c.screen, 0.0f), 0.01f));
            EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, c.screen, through), c.inside);
        }
    }

    glm::vec2 local;
    // A rectangle behind the camera, or one without area, has no point under the screen.
    eye.GetTransform().SetPosition({540, 960, 1000});
    // The camera looks along increasing z, so from z = 1000 the plane at z = 0 lies behind it.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(far, {100, 200}, &camera, local));
    // A zero scale flattens the rectangle to a line, and there is no way back from a screen point
    // to one local point.
    flat.SetLocalScale({1, 0, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(flat, {100, 200}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(flat, {100, 200}, nullptr));
}

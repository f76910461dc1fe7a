/*
 * Checks helpers that scroll a view to an item, push 2D bodies away from an explosion and load a
 * sprite's outlines into a collider, against numbers worked out by hand. The scrolling cases share
 * a fixture with a canvas, a view, its content and two items, and read results both as normalised
 * positions and as places on the screen. The physics cases build their own engine and read the
 * body or collider straight after the helper call, with no frame run in between.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "template/foundation/extensions/PolygonCollider2DExtensions.h"
#include "template/foundation/extensions/Rigidbody2DExtensions.h"
#include "template/foundation/extensions/ScrollRectExtensions.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace templ;
using engine::uitest::MakeCanvas;
using engine::uitest::MakeRect;

namespace {

// A 100×100 view on a 500×300 content holding two 20×20 items.
class ScrollCentring : public ::testing::Test {
protected:
    // The view spans x 200 to 300 and y 300 to 400. That leaves 500 - 100 = 400 units of content
    // hidden horizontally and 300 - 100 = 200 vertically, the two divisors behind the expected
    // values.
    void SetUp() override {
        engine::RectTransform& rect = MakeRect(canvas.GetTransform(), "Scroll", 200, 300, 100, 100);
        scroll = &rect.GetGameObject().AddComponent<engine::ScrollRect>();
        content = &MakeRect(rect, "Content", 0, 0, 500, 300);
        scroll->SetContent(content);
        middle = &MakeRect(*content, "Middle", 240, 90, 20, 20);
        corner = &MakeRect(*content, "Corner", 480, 280, 20, 20);
    }
    // Where the item's centre is on the screen.
    static glm::vec2 Centre(const engine::RectTransform& item) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
        const auto corners = item.GetWorldCorners();
        return glm::vec2(corners[0] + corners[2]) * 0.5f;
    }

    // Members are initialised in declaration order, so the engine exists before MakeCanvas runs
    // and is destroyed after the other members.
    engine::Engine engine;
    engine::Canvas& canvas = MakeCanvas();
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* middle = nullptr;
    engine::RectTransform* corner = nullptr;
};

} // namespace

TEST_F(ScrollCentring, DistancesAreShareOfTheHiddenContent) {
    // Axis 0 gives 100 / 400 and axis 1 gives -50 / 200; the sign of the distance is kept.
    EXPECT_FLOAT_EQ(ScrollRectExtensions::NormalizeScrollDistance(*scroll, 0, 100.0f), 0.25f);
    EXPECT_FLOAT_EQ(ScrollRectExtensions::NormalizeScrollDistance(*scroll, 1, -50.0f), -0.25f);
    engine::RectTransform& viewport = MakeRect(scroll->GetTransform(), "Viewport", 0, 0, 300, 100);
    // An assigned viewport replaces the scroll object's own rectangle as the visible size: 500 -
    // 300 = 200 hidden, and 100 / 200 = 0.5.
    scroll->SetViewport(&viewport);
    EXPECT_FLOAT_EQ(ScrollRectExtensions::NormalizeScrollDistance(*scroll, 0, 100.0f), 0.5f);
}

TEST_F(ScrollCentring, ScrollToCenterPutsTheTargetInTheMiddleOfTheView) {
    // The middle item can be centred on both axes: (250 - 50) / 400 and (100 - 50) / 200.
    EXPECT_EQ(ScrollRectExtensions::GetScrollToCenter(*scroll, *middle), glm::vec2(0.5f, 0.25f));
    ScrollRectExtensions::ScrollToCenter(*scroll, *middle);
    // The view's own centre on the screen is (200 + 50, 300 + 50).
    EXPECT_FLOAT_EQ(Centre(*middle).x, 250.0f);
    EXPECT_FLOAT_EQ(Centre(*middle).y, 350.0f);

    // The corner item cannot: the positions stop at the content's edges.
    EXPECT_EQ(ScrollRectExtensions::GetScrollToCenter(*scroll, *corner), glm::vec2(1.0f, 1.0f));
    // Unclamped, the corner item would need (490 - 50) / 400 = 1.1 and (290 - 50) / 200 = 1.2. At
    // (1, 1) the content has moved by 400 and 200, so the item's centre lands at 200 + 490 - 400 =
    // 290 and 300 + 290 - 200 = 390, off the view's centre.
    ScrollRectExtensions::ScrollToCenter(*scroll, *corner);
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(Centre(*corner).x, 290.0f);
    EXPECT_FLOAT_EQ(Centre(*corner).y, 390.0f);
}

TEST(PhysicsHelpers, ExplosionForcesFallOffToTheRadiusAndTheUpliftDoesNot) {
    engine::Engine engine;
    struct Case {
        glm::vec3 position;
        // A negative value selects the overload without uplift; zero is a real uplift with full
        // strength.
        float uplift;
        glm::vec2 force;
    };
    // Force 10 from the origin, radius 4.
    const std::vector<Case> cases = {
        {{1, 0, 0}, -1, {7.5f, 0.0f}},        // 10 × (1 - 1/4) along +x
        {{0, -2, 0}, -1, {0.0f, -5.0f}},      // half way out, downwards
        {{4, 0, 0}, -1, {0.0f, 0.0f}},        // at the radius
        {{9, 0, 0}, -1, {0.0f, 0.0f}},        // beyond it
        {{9, 0, 0}, 2, {0.0f, 5.0f}},         // the uplift still applies: 10 × (1 - 2/4)
        {{0, 1, 0}, 0, {0.0f, 7.5f + 10.0f}}, // both, upwards
    };
    for (const Case& c : cases) {
        // A new body for each case keeps the accumulated forces from adding up across cases.
        auto& go = engine::GameObject::Create("Body");
        go.GetTransform().SetPosition(c.position);
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        if (c.uplift < 0)
            Rigidbody2DExtensions::AddExplosionForce(body, 10.0f, glm::vec3(0.0f), 4.0f);
        else
            Rigidbody2DExtensions::AddExplosionForce(body, 10.0f, glm::vec3(0.0f), 4.0f, c.uplift);
        EXPECT_FLOAT_EQ(body.AccumulatedForce().x, c.force.x) << c.position.x << "," << c.position.y;
        EXPECT_FLOAT_EQ(body.AccumulatedForce().y, c.force.y) << c.position.x << "," << c.position.y;
    }
}

TEST(PhysicsHelpers, ColliderTakesTheSpritesPhysicsShapes) {
    engine::Engine engine;
    auto& col = engine::GameObject::Create("Shape").AddComponent<engine::PolygonCollider2D>();
    // Starts with one path more than the sprite has shapes, so the update must also drop the
    // surplus one.
    col.SetPathCount(3);
    engine::Sprite sprite("Crate", {32, 32});
    const std::vector<std::vector<glm::vec2>> shapes = {{{0, 0}, {1, 0}, {1, 1}}, {{2, 2}, {3, 2}, {3, 3}}};
    sprite.SetPhysicsShapes(shapes);
    PolygonCollider2DExtensions::UpdatePhysicsShape(col, sprite);
    ASSERT_EQ(col.PathCount(), 2);
    EXPECT_EQ(col.GetPath(0), shapes[0]);
    EXPECT_EQ(col.GetPath(1), shapes[1]);
    // A sprite without shapes empties the collider instead of leaving the earlier paths in place.
    sprite.SetPhysicsShapes({});
    PolygonCollider2DExtensions::UpdatePhysicsShape(col, sprite);
    EXPECT_EQ(col.PathCount(), 0);
}

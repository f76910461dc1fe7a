/*
 * Checks the template's geometry, colour, canvas and bounds helpers against results worked out by
 * arithmetic or obtained a second way through the engine. The Geometry tests share a fixture that
 * holds a fresh engine, place cameras and objects in it, and then call a helper on them. The
 * colour tests use no fixture, and the one that needs objects makes its own engine. Rounded
 * results are compared with a tolerance, while fixed answers such as a zero vector or an opaque
 * alpha are compared exactly.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/VectorAsserts.h"

#include "engine/core/Application.h"
#include "engine/core/Quaternions.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/extensions/CameraExtensions.h"
#include "template/foundation/extensions/ColorExtensions.h"
#include "template/foundation/extensions/ColorHSV.h"
#include "template/foundation/extensions/ComponentExtensions.h"
#include "template/foundation/extensions/GraphicExtensions.h"
#include "template/foundation/extensions/RectExtensions.h"
#include "template/foundation/extensions/RendererExtensions.h"
#include "template/foundation/extensions/SceneObjectExtensions.h"
#include "template/foundation/extensions/TransformExtensions.h"
#include "template/foundation/extensions/Vector2Extensions.h"
#include "template/foundation/extensions/Vector3Extensions.h"

using engine::GameObject;
using engine::GameObjectUi;
using namespace templ;

namespace {

class Geometry : public ::testing::Test {
protected:
    // The tag decides which camera is the main one. A test with two cameras gives the second
    // another tag, so that the choice stays clear.
    engine::Camera& MakeCamera(const std::string& tag = "MainCamera") {
        auto& go = GameObject::Create("Camera");
        go.SetTag(tag);
        return go.AddComponent<engine::Camera>();
    }
    // GoogleTest builds a new fixture for each test, so no object or camera carries over from one
    // test to the next.
    engine::Engine engine;
};

using engine::testing::ExpectNear;

} // namespace

TEST_F(Geometry, DirectionAngles) {
    struct Case {
        glm::vec2 v;
        float degrees;
    };
    // The angles are not folded into one usual range: straight down is 270 but down-right is -45,
    // and the zero vector gives 180. For (-3, 3) the quotient -1 stands for -45 degrees, and the
    // half turn for a negative x makes it 135.
    for (const Case& c : {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, 270},
                          Case{{1, -1}, -45}, Case{{0, 0}, 180}, Case{{-3, 3}, 135}})
        EXPECT_NEAR(Vector2Extensions::ToAngle(c.v), c.degrees, 1e-3f) << c.v.x << "," << c.v.y;
    // A positive angle turns counter-clockwise, from the x axis towards the y axis.
    const glm::vec2 turned = Vector2Extensions::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    // The angle belongs to the direction from the first point to the second, here (1, -1), and
    // agrees with ToAngle.
    EXPECT_NEAR(Vector3Extensions::AngleTo({0, 0, 0}, {1, -1, 0}), -45.0f, 1e-3f);
    // With the flag set, halves go to the even neighbour: 1.5 and 2.5 both become 2, and -1.5
    // becomes -2.
    EXPECT_EQ(Vector3Extensions::ToInt({1.5f, 2.5f, -1.5f}, true), glm::ivec3(2, 2, -2));
    // Without the flag values are rounded down, so -0.2 becomes -1 and not 0. A value too large
    // for an int is held at the maximum, since a plain cast of it would be undefined in C++.
    EXPECT_EQ(Vector3Extensions::ToInt({1.7f, -0.2f, 1e30f}), glm::ivec3(1, -1, 2147483647));
    // The limit itself is excluded: a distance of exactly 1 is not within a tolerance of 1.
    EXPECT_FALSE(Vector3Extensions::Approximately({0, 0, 0}, {1, 0, 0}, 1.0f));
}

TEST_F(Geometry, RandomPointOnACircleUsesOneDraw) {
    engine::Random::InitState(4);
    const float a = engine::Random::Value() * 360.0f * 0.017453292f;
    // Seeding again replays the same sequence, so the helper's first draw equals the one used for
    // the prediction above.
    engine::Random::InitState(4);
    const glm::vec3 p = Vector3Extensions::GetRandomPositionOnCircle({1, 2, 3}, 2.0f);
    // Sine goes to x and cosine to y, so angle 0 points up. The centre's z is kept.
    ExpectNear(p, {1 + std::sin(a) * 2, 2 + std::cos(a) * 2, 3});
}

TEST_F(Geometry, VisibilityCountsTheViewportEdgesAndNotWhatIsBehind) {
    auto& camera = MakeCamera();
    // Viewport x of 1 is the right border and y of 0.5 is mid-height, at depth 10.
    const glm::vec3 edge = camera.ViewportToWorldPoint({1.0f, 0.5f, 10.0f});
    EXPECT_TRUE(Vector3Extensions::IsVisibleToCamera(edge, &camera));
    // This point lies on the camera's axis, so its sideways position would pass; only its negative
    // depth rules it out.
    EXPECT_FALSE(Vector3Extensions::IsVisibleToCamera({0, 0, -5}, &camera));
    EXPECT_FALSE(Vector3Extensions::IsVisibleToCamera({0, 0, 5}, nullptr));
    EXPECT_FALSE(TransformExtensions::IsVisibleToCamera(nullptr, &camera));
}

TEST_F(Geometry, NamesChildrenAndResets) {
    auto& root = GameObject::Create("A");
    auto& child = GameObject::Create("Child", &root.GetTransform());
    EXPECT_EQ(TransformExtensions::GetLongName(&root.GetTransform()), "/A");
    EXPECT_EQ(TransformExtensions::GetLongName(&child.GetTransform()), "/A/Child");
    EXPECT_EQ(TransformExtensions::GetLongName(nullptr), "");

    auto& t = child.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 45, 0});
    t.SetLocalScale({2, 2, 2});
    // Passing false keeps the scale, so position and rotation are cleared while (2, 2, 2) stays.
    // The default call below resets the scale too.
    TransformExtensions::ResetLocalTransformation(t, false);
    ExpectNear(t.LocalPosition(), {0, 0, 0});
    ExpectNear(t.LocalEulerAngles(), {0, 0, 0});
    ExpectNear(t.LocalScale(), {2, 2, 2});
    TransformExtensions::ResetLocalTransformation(t);
    ExpectNear(t.LocalScale(), {1, 1, 1});

    // Set on the root but checked on the child, because the layer must reach the descendants.
    TransformExtensions::SetLayer(root.GetTransform(), 5);
    EXPECT_EQ(child.Layer(), 5);
}

TEST_F(Geometry, CenterOnChildrenKeepsTheirWorldPositions) {
    auto& parent = GameObject::Create("Parent");
    auto& a = GameObject::Create("a", &parent.GetTransform());
    auto& b = GameObject::Create("b", &parent.GetTransform());
    a.GetTransform().SetPosition({2, 0, 0});
    b.GetTransform().SetPosition({4, 2, 0});
    // The parent goes to the middle of its children, (2+4)/2 = 3 and (0+2)/2 = 1. Moving a parent
    // normally drags its children along, so their world positions and their order are checked
    // afterwards.
    TransformExtensions::CenterOnChildren(parent.GetTransform());
    ExpectNear(parent.GetTransform().Position(), {3, 1, 0});
    ExpectNear(a.GetTransform().Position(), {2, 0, 0});
    ExpectNear(b.GetTransform().Position(), {4, 2, 0});
    EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 1);
}

TEST_F(Geometry, TouchingRectanglesCollide) {
    // The rectangles are given as x, y, width and height. The first ends at x = 2 where the second
    // begins, and a shared edge counts as a collision; starting at 2.01 leaves a gap.
    EXPECT_TRUE(RectExtensions::CollidesWith({0, 0, 2, 2}, {2, 0, 2, 2}));
    EXPECT_FALSE(RectExtensions::CollidesWith({0, 0, 2, 2}, {2.01f, 0, 2, 2}));
    // This one spans y from -2.5 to -0.5, so it ends half a unit below the first.
    EXPECT_FALSE(RectExtensions::CollidesWith({0, 0, 2, 2}, {0, -2.5f, 2, 2}));
}

TEST_F(Geometry, PlanePointsAndDepths) {
    auto& main = MakeCamera();
    auto& other = MakeCamera("Untagged");
    other.GetTransform().SetPosition({0, 0, -10});
    // A field of view and position unlike the main camera's make a result taken from the wrong
    // camera show up.
    other.SetFieldOfView(30.0f);
    // The screen centre goes to the centre of the plane in front of the given camera.
    const glm::vec3 centre(engine::Application::ScreenWidth() / 2.0f,
                           engine::Application::ScreenHeight() / 2.0f, 0);
    // The camera stands at z = -10 and the plane is 5 units ahead of it, which puts the centre at
    // z = -5.
    ExpectNear(CameraExtensions::ScreenToWorldPlanePoint(other, 5.0f, centre), {0, 0, -5});
    // The screen's top edge, taken as a viewport point by the main camera, then on the other camera's plane.
    const glm::vec3 top(centre.x, static_cast<float>(engine::Application::ScreenHeight()), 0);
    const glm::vec3 onPlane = CameraExtensions::ScreenToWorldPlanePoint(other, 5.0f, top);
    // Half of the 30 degree field of view is 15 degrees, so the top edge is tan(15) * 5, about
    // 1.34 units, above the axis.
    EXPECT_NEAR(onPlane.y, std::tan(15.0f * 0.017453292f) * 5.0f, 1e-3f);
    // Depth runs along the viewing direction only: 2 - (-10) = 12. The height of 3 adds nothing,
    // whereas the straight distance would be about 12.37.
    EXPECT_NEAR(CameraExtensions::CameraToPointDepth(other, {0, 3, 2}), 12.0f, 1e-4f);
    EXPECT_NEAR(CameraExtensions::CameraToPointDepth(main, {0, 3, 2}), 2.0f, 1e-4f);
    // The tangent is scaled, not the angle: tan(45) is 1, doubled is 2, and atan(2) is about 63.4
    // degrees, not 90.
    EXPECT_NEAR(CameraExtensions::AngleProportion(45.0f, 2.0f), std::atan(2.0f) * 57.29578f, 1e-3f);
}

TEST_F(Geometry, WorldPointsOnTheCanvas) {
    auto& camera = MakeCamera();
    auto& canvasObject = GameObjectUi::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // Run before the size is read, so that the expected values below rest on the updated canvas.
    engine::Canvas::UpdateCanvases();
    const glm::vec2 size = canvas.GetRectTransform().SizeDelta();
    // The point straight ahead of the camera is over the canvas's centre.
    const glm::vec2 atCentre = ComponentExtensions::WorldToRootCanvas(canvas, {0, 0, 10}, &camera);
    EXPECT_NEAR(atCentre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(atCentre.y, 0.0f, 1e-3f);
    const glm::vec3 rightEdge = camera.ViewportToWorldPoint({1.0f, 0.5f, 10.0f});
    // Canvas positions count from the centre, so the right border lies half the width away.
    EXPECT_NEAR(ComponentExtensions::WorldToCanvas(canvas, rightEdge).x, size.x * 0.5f, 1e-2f);
    // Over an overlay canvas, world units are pixels.
    const glm::vec3 onCanvas = CameraExtensions::WorldToScreenSpace(camera, canvas, rightEdge);
    EXPECT_NEAR(onCanvas.x, static_cast<float>(engine::Application::ScreenWidth()), 0.5f);

    auto& child = GameObjectUi::Create("Child", &canvasObject.GetTransform());
    child.GetTransform().SetPosition({100, 200, 0});
    const glm::vec3 local = TransformExtensions::GetRootCanvasPosition(child.GetTransform());
    // The expected value is the child's world position expressed in the root canvas's own space.
    ExpectNear(local, canvasObject.GetTransform().InverseTransformPoint({100, 200, 0}));
    // The camera has no canvas above it, and the answer is then the zero vector.
    EXPECT_EQ(TransformExtensions::GetRootCanvasPosition(camera.GetTransform()), glm::vec3(0.0f));
}

TEST(Colors, HueTakesTheShorterWayAndLerpsAreOpaque) {
    // From hue 0.9 to 0.1 the short way crosses the end of the circle and is 0.2 long. Halfway is
    // 1.0, which wraps to 0; a plain average would give 0.5. The input alphas 0.2 and 0.3 are
    // dropped for 1.
    const ColorHSV c =
        ColorHSV::Lerp(ColorHSV(0.9f, 1.0f, 1.0f, 0.2f), ColorHSV(0.1f, 1.0f, 1.0f, 0.3f), 0.5f);
    EXPECT_NEAR(c.h, 0.0f, 1e-5f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(ColorHSV::Lerp(engine::Color(1, 0, 0, 0), engine::Color(0, 0, 1, 0), 0.3f).a, 1.0f);
    // Hue is a fraction from 0 to 1, not degrees, and out-of-range components are clamped: 300
    // becomes 1 and a saturation of -1 becomes 0.
    EXPECT_EQ(ColorHSV(300, 0, 0).h, 1.0f);
    EXPECT_EQ(ColorHSV(2.0f, -1.0f, 0.5f).s, 0.0f);

    const engine::Color red(1, 0, 0, 0.4f);
    // Only the colour channels are taken from the second argument; the alpha of 0.4 stays with the
    // first.
    EXPECT_EQ(ColorExtensions::ChangeColor(red, engine::Color(0, 1, 0, 1)), engine::Color(0, 1, 0, 0.4f));
    EXPECT_EQ(ColorExtensions::ChangeAlpha(red, 0.9f), engine::Color(1, 0, 0, 0.9f));
    EXPECT_NEAR(ColorExtensions::V(red, 0.5f).ToColor().r, 0.5f, 1e-5f);
}

TEST(Colors, GraphicAndMeshColours) {
    engine::Engine engine;
    auto& image = GameObjectUi::Create("Image").AddComponent<engine::Image>();
    image.SetColor(engine::Color(1, 0, 0, 1));
    GraphicExtensions::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.GetColor(), engine::Color(1, 0, 0, 0.25f));
    GraphicExtensions::SetColorV(image, 0.5f);
    EXPECT_NEAR(image.GetColor().r, 0.5f, 1e-5f);
    // The alpha set earlier must survive the change of brightness, although that goes through
    // another colour model.
    EXPECT_EQ(image.GetColor().a, 0.25f);

    auto& go = GameObject::Create("Mesh");
    auto& filter = go.AddComponent<engine::MeshFilter>();
    filter.SetPrimitive(engine::PrimitiveType::Cube);
    // A mesh that has not been coloured yet reads as white.
    EXPECT_EQ(ComponentExtensions::GetMeshColor(filter), engine::Color::White);
    // The number is read as red, green, blue, alpha from the highest byte down: 00, FF, 00, FF is
    // opaque green.
    ComponentExtensions::ChangeMeshColor(go.GetTransform(), std::uint32_t{0x00FF00FF});
    EXPECT_EQ(ComponentExtensions::GetMeshColor(filter), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(filter.GetMesh()->Colors().size(), static_cast<size_t>(filter.GetMesh()->VertexCount()));
}

TEST_F(Geometry, BoundsOfRenderersAndFrustumVisibility) {
    auto& camera = MakeCamera();
    auto& box = GameObject::Create("Box");
    box.AddComponent<engine::MeshFilter>().SetPrimitive(engine::PrimitiveType::Cube);
    auto& renderer = box.AddComponent<engine::MeshRenderer>();
    auto& part = GameObject::Create("Part", &box.GetTransform());
    part.AddComponent<engine::MeshFilter>().SetPrimitive(engine::PrimitiveType::Cube);
    auto& partRenderer = part.AddComponent<engine::MeshRenderer>();
    // The unit cubes now span x from -0.5 to 0.5 and from 1.5 to 2.5, so together they are 3 wide.
    part.GetTransform().SetLocalPosition({2, 0, 0});

    box.GetTransform().SetPosition({0, 0, 10});
    ExpectNear(SceneObjectExtensions::GetBounds(box).Size(), {3, 1, 1});
    // Disabling the part separates the two helpers: GetBounds still counts it, GetVisibleBounds
    // does not.
    partRenderer.SetEnabled(false);
    ExpectNear(SceneObjectExtensions::GetBounds(box).Size(), {3, 1, 1});
    ExpectNear(SceneObjectExtensions::GetVisibleBounds(box).Size(), {1, 1, 1});
    // The visible size is (1, 1, 1), so the ratios to the target are 4, 2 and 8. The smallest, 2,
    // is used on all axes, which keeps the proportions and stays inside the target.
    SceneObjectExtensions::ScaleToBounds(box, engine::Bounds({0, 0, 0}, {4, 2, 8}));
    ExpectNear(box.GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(SceneObjectExtensions::GetBounds(GameObject::Create("Empty")).Size(), glm::vec3(0.0f));

    EXPECT_TRUE(RendererExtensions::IsVisibleFrom(renderer, camera));
    box.GetTransform().SetPosition({0, 0, -10});
    EXPECT_FALSE(RendererExtensions::IsVisibleFrom(renderer, camera));
    // Straight ahead again, but beyond the camera's far plane, so depth alone hides it.
    box.GetTransform().SetPosition({0, 0, 2000});
    EXPECT_FALSE(RendererExtensions::IsVisibleFrom(renderer, camera));
}

TEST_F(Geometry, RectangleBoundsInAnotherSpace) {
    auto& parent = GameObjectUi::Create("Parent");
    auto& rect =
        engine::RectTransform::Of(GameObjectUi::Create("Rect", &parent.GetTransform()).GetTransform());
    rect.SetSizeDelta({100, 50});
    rect.SetPosition({10, 20, 0});
    const engine::Bounds b = RectExtensions::TransformBoundsTo(&rect, parent.GetTransform());
    ExpectNear(b.Size(), {100, 50, 0});
    ExpectNear(b.center, parent.GetTransform().InverseTransformPoint({10, 20, 0}));
    // A null rectangle gives default bounds.
    EXPECT_EQ(RectExtensions::TransformBoundsTo(nullptr, parent.GetTransform()), engine::Bounds());
    const engine::Rect simple = RectExtensions::SimpleRect(rect);
    // SimpleRect takes the position itself as x and y. That position is the rectangle's centre
    // here, so the true lower corner would be (-40, -5).
    EXPECT_EQ(simple, engine::Rect(10, 20, 100, 50));
}

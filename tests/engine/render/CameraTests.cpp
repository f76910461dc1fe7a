/*
 * Checks how a camera maps between world, screen and viewport, how the main camera is chosen, and
 * how stacks, masks and finger rays behave. Tests build cameras through the fixture on a screen
 * that starts at 1080 by 1920 and read most results straight away, since the mappings need no
 * frame; frames are run so that destroyed objects drop out. Screen points have their origin at the
 * bottom left and carry the depth along the view direction in z. Viewport points cover the same
 * area from 0 to 1.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"
#include "engine/input/Input.h"
#include "engine/input/TouchDriver.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

#include "CameraTestSupport.h"

using namespace engine;

namespace {

class Cameras : public ::testing::Test {
protected:
    // Tag and pose are set before the component is added, so the camera has both from the start.
    Camera& Make(const char* name, const glm::vec3& position, const glm::vec3& euler,
                 const char* tag = "Untagged") {
        auto& go = GameObject::Create(name);
        go.SetTag(tag);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
    Engine engine;
};

} // namespace

TEST_F(Cameras, PerspectiveMapsKnownPointsToTheScreen) {
    Camera& cam = Make("cam", {0, 0, 0}, {0, 0, 0});
    // Ten units ahead, half the visible height is tan 30° × 10 ≈ 5.77, so a point that high lands
    // on the top edge, y = 1920.
    const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f; // 60° vertical field of view
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // The last point lies at half of the half width, so its x is 540 + 270 = 810.
    const Case cases[] = {
        {{0, 0, 10}, {540, 960, 10}},
        {{0, halfHeight, 10}, {540, 1920, 10}},
        {{-halfHeight * aspect, -halfHeight, 10}, {0, 0, 10}},
        {{halfHeight * aspect * 0.5f, 0, 10}, {810, 960, 10}},
    };
    for (const Case& c : cases)
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.05f);
    ExpectNear(cam.WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10.0f});
}

TEST_F(Cameras, OrthographicMapsBySizeAndAspect) {
    Camera& cam = Make("cam", {1, 2, -5}, {0, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(4);
    const float aspect = cam.Aspect();
    // The orthographic size is half the visible height: from y = 2, size 4 puts y = 6 on the top
    // edge. The depth is 3 - (-5) = 8.
    ExpectNear(cam.WorldToScreenPoint({1, 6, 3}), {540, 1920, 8}, 0.05f);
    ExpectNear(cam.WorldToScreenPoint({1 + 4 * aspect, 2, 100}), {1080, 960, 105}, 0.05f);
    // Depth does not change where an orthographic point lands.
    EXPECT_NEAR(cam.WorldToScreenPoint({2, 3, 1}).x, cam.WorldToScreenPoint({2, 3, 50}).x, 1e-3f);
}

TEST_F(Cameras, WorldScreenAndViewportRoundTrips) {
    struct Pose {
        glm::vec3 position, euler;
        bool orthographic;
    };
    // The poses include a rolled camera and one looking straight down, so a mapping that works
    // only for upright views would fail.
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, false}, {{3, 8, -12}, {35, -20, 0}, false}, {{-4, 1, 6}, {10, 200, 15}, false},
        {{0, 0, 0}, {0, 0, 0}, true},  {{5, -2, 3}, {90, 0, 0}, true},
    };
    const glm::vec3 screens[] = {{540, 960, 10}, {0, 0, 0.5f}, {1080, 1920, 40}, {123, 1700, 7.25f}};
    for (const Pose& p : poses) {
        SCOPED_TRACE(::testing::Message()
                     << "pose " << p.position.x << (p.orthographic ? " ortho" : " persp"));
        Camera& cam = Make("cam", p.position, p.euler);
        cam.SetOrthographic(p.orthographic);
        for (const glm::vec3& s : screens) {
            const glm::vec3 world = cam.ScreenToWorldPoint(s);
            // Screen values run up to 1920, so the tolerance is wider than for viewport values,
            // which stay between 0 and 1.
            ExpectNear(cam.WorldToScreenPoint(world), s, 0.02f);
            const glm::vec3 viewport = cam.ScreenToViewportPoint(s);
            ExpectNear(cam.ViewportToWorldPoint(viewport), world, 1e-3f);
            ExpectNear(cam.WorldToViewportPoint(world), viewport, 1e-4f);
            // z is the depth along the view direction.
            EXPECT_NEAR(glm::dot(world - p.position, cam.GetTransform().Forward()), s.z, 1e-3f);
        }
        Destroy(cam.GetGameObject());
        engine.RunFrame();
    }
}

TEST_F(Cameras, AspectFollowsTheScreenUnlessSet) {
    Camera& cam = Make("cam", {0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);
    // The camera already exists here, so its aspect must follow the new screen size and not keep
    // the one it was created with.
    Application::SetScreen(1920, 1080, 200);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1920.0f / 1080.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {960, 540, 5});
    // Once set, the aspect stays at 1 although the screen is still 1920 by 1080.
    cam.SetAspect(1.0f);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
}

TEST_F(Cameras, ScreenPointToRayThroughTheCentreRunsAlongTheView) {
    Camera& cam = Make("cam", {2, 10, 0}, {90, 0, 0}); // looking straight down
    const Ray ray = cam.ScreenPointToRay(glm::vec2(540, 960));
    ExpectNear(ray.Direction(), {0, -1, 0});
    // Rays start on the near plane, not at the camera, so the origin lies below y = 10 by the near
    // distance.
    ExpectNear(ray.Origin(), {2, 10 - cam.NearClipPlane(), 0});
    ExpectNear(cam.ViewportPointToRay(glm::vec2(0.5f, 0.5f)).Direction(), {0, -1, 0});
    // Off centre, the ray passes the point the screen point names at any depth.
    const Ray corner = cam.ScreenPointToRay(glm::vec2(100, 1800));
    const glm::vec3 target = cam.ScreenToWorldPoint({100, 1800, 7});
    // The direction is measured from the ray's own origin, since that is where the ray starts.
    const glm::vec3 toTarget = target - corner.Origin();
    ExpectNear(glm::normalize(toTarget), corner.Direction(), 1e-4f);

    cam.SetOrthographic(true);
    const Ray flat = cam.ScreenPointToRay(glm::vec2(100, 1800));
    ExpectNear(flat.Direction(), {0, -1, 0});
    // An orthographic ray runs parallel to the view, so depth 7 lies 7 minus the near distance
    // along it. An off-centre perspective ray would have to travel further.
    ExpectNear(flat.GetPoint(7 - cam.NearClipPlane()), cam.ScreenToWorldPoint({100, 1800, 7}));
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& plain = Make("plain", {}, {});
    Camera& ui = Make("ui", {}, {}, "UICamera");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = Make("first", {}, {}, "MainCamera");
    Camera& second = Make("second", {}, {}, "MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true); // enabled again: now after the second
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // The list holds enabled cameras in the order they were last enabled: second is off, and first
    // went to the end when it came back.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&plain, &ui, &first}));
    Destroy(first.GetGameObject());
    engine.RunFrame();
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCamerasCount(), 2);
}

TEST_F(Cameras, OverlayStackHoldsEachCameraOnceAndDropsDestroyedOnes) {
    Camera& main = Make("main", {}, {}, "MainCamera");
    Camera& ui = Make("ui", {}, {}, "UICamera");
    Camera& extra = Make("extra", {}, {});
    ui.SetRenderType(CameraRenderType::Overlay);
    EXPECT_TRUE(main.AddToStack(&ui));
    // A camera already in the stack is refused, and so is the camera itself; neither call changes
    // the stack.
    EXPECT_FALSE(main.AddToStack(&ui));
    EXPECT_FALSE(main.AddToStack(&main));
    EXPECT_TRUE(main.AddToStack(&extra));
    EXPECT_EQ(main.CameraStack(), (std::vector<Camera*>{&ui, &extra}));
    Destroy(extra.GetGameObject());
    engine.RunFrame();
    // The destroyed camera is gone from the stack after the frame, without an explicit removal.
    EXPECT_EQ(main.CameraStack(), (std::vector<Camera*>{&ui}));
    main.ClearStack();
    EXPECT_FALSE(main.StackContains(&ui));
}

TEST_F(Cameras, CullingMaskAndCanvasCameraView) {
    Camera& cam = Make("cam", {0, 0, -10}, {});
    EXPECT_EQ(cam.CullingMask(), ~0);
    // Clears only bit 5 and leaves the other layers drawn.
    cam.SetCullingMask(cam.CullingMask() & ~(1 << 5));
    EXPECT_EQ(cam.CullingMask() & (1 << 5), 0);
    cam.SetDepth(3);
    const ICanvasCamera& canvasCamera = cam;
    EXPECT_FLOAT_EQ(canvasCamera.CanvasCameraDepth(), 3.0f);
    // Read through the interface, the mapping must match the camera's own: the origin is straight
    // ahead of z = -10, so it lands in the centre at depth 10.
    ExpectNear(canvasCamera.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
}

TEST_F(Cameras, TouchDriverProjectsWorldPointsAndFingerRaysHitThem) {
    Camera& cam = Make("main", {0, 5, -10}, {20, 10, 0}, "MainCamera");
    TouchDriver touch(engine);
    const glm::vec3 target(1.5f, 0.5f, 4.0f);
    const glm::vec2 screen = TouchDriver::ToScreen(target);
    // Without a camera argument the driver must give the same point as with cam, the only one here
    // and tagged as main.
    EXPECT_EQ(screen, TouchDriver::ToScreen(cam, target));
    Ray ray;
    auto sub = Input::OnFingerDown().Subscribe([&](const Finger& f) { ray = f.GetRay(); });
    touch.TapWorld(cam, target);
    const glm::vec3 toTarget = target - ray.Origin();
    // Going along the ray by the distance to the target must end on the target, which holds only
    // if the ray points straight at it.
    ExpectNear(ray.GetPoint(glm::length(toTarget)), target, 1e-3f);
}

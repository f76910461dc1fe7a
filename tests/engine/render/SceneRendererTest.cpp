// Pictures drawn headless (EGL surfaceless, llvmpipe) against golden PNGs in tests/engine/render/golden.
// Run with CASEWORK_UPDATE_GOLDENS=1 to write the goldens from what is drawn now (then look at them).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Picture.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tessellation.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

using namespace engine;

namespace {

const std::filesystem::path goldenDir =
    std::filesystem::path(CASEWORK_SOURCE_DIR) / "tests/engine/render/golden";

// Software rasterisers differ a little in edge coverage; a few values a channel and a handful of edge
// pixels are not a fault.
constexpr int tolerance = 12;
constexpr long strayPixels = 40;

::testing::AssertionResult MatchesGolden(const Picture& picture, const std::string& name) {
    const auto path = goldenDir / (name + ".png");
    if (std::getenv("CASEWORK_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(goldenDir);
        picture.WritePng(path);
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    auto golden = Picture::ReadPng(path);
    if (!golden) return ::testing::AssertionFailure() << "no golden " << path;
    const PictureDifference d = Compare(picture, *golden, tolerance);
    if (d.pixelsOverTolerance <= strayPixels) return ::testing::AssertionSuccess();
    const auto actual = std::filesystem::temp_directory_path() / (name + "-actual.png");
    picture.WritePng(actual);
    return ::testing::AssertionFailure() << d.pixelsOverTolerance << " pixels differ (largest "
                                         << d.largestChannelDifference << "); drawn: " << actual;
}

glm::ivec4 Rgba(const Picture& p, int x, int y) {
    const uint8_t* c = p.At(x, y);
    return {c[0], c[1], c[2], c[3]};
}

// Pixel centres fall a half texel off the texels', so filtering blends in a little of the neighbours.
::testing::AssertionResult ColourNear(const glm::ivec4& actual, const glm::ivec4& expected) {
    const glm::ivec4 d = glm::abs(actual - expected);
    if (std::max({d.x, d.y, d.z, d.w}) <= 8) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

class SceneRendering : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(128, 128, 200.0f);
        context = std::make_unique<HeadlessGlContext>();
        if (!context->IsValid()) GTEST_SKIP() << "no headless OpenGL: " << context->Error();
        renderer = std::make_unique<SceneRenderer>();
        ASSERT_TRUE(renderer->IsValid());
    }

    Camera& MakeCamera(glm::vec3 position, Color background) {
        auto& go = GameObject::Create("Camera");
        go.SetTag("MainCamera");
        go.GetTransform().SetPosition(position);
        auto& camera = go.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(background);
        return camera;
    }

    Picture Draw() {
        engine.RunFrame();
        renderer->Render();
        return renderer->ReadBack();
    }

    Engine engine;
    std::unique_ptr<HeadlessGlContext> context;
    std::unique_ptr<SceneRenderer> renderer;
};

} // namespace

TEST(Tessellation, PrimitivesHaveTheVertexCountsMeshesReport) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                               PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
        const MeshData data = Tessellation::Primitive(type);
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(static_cast<int>(data.positions.size()), Mesh::PrimitiveVertexCount(type));
        ASSERT_EQ(data.indices.size() % 3, 0u);
        for (uint32_t i : data.indices)
            ASSERT_LT(i, data.positions.size());
        // Every vertex lies inside the bounds the mesh reports.
        const Bounds bounds = Mesh::PrimitiveBounds(type);
        for (const glm::vec3& p : data.positions) {
            EXPECT_TRUE(glm::all(glm::lessThanEqual(p, bounds.Max() + 1e-4f)));
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, bounds.Min() - 1e-4f)));
        }
    }
}

// The coarser levels of the round primitives: fewer vertices each, every vertex on the true surface,
// no triangle squeezed to nothing, and every triangle facing out as at level 0 (back faces are culled:
// one wound the wrong way would leave a hole).
TEST(Tessellation, CoarserLevelsLieOnTheShapeAndFaceOutwards) {
    // The nearest point of the shape's core (a point, a segment of the axis) and the shape's radius.
    struct Shape {
        PrimitiveType type;
        float coreHalfHeight;
    } shapes[] = {{PrimitiveType::Sphere, 0.0f}, {PrimitiveType::Capsule, 0.5f}};
    for (const Shape& shape : shapes) {
        size_t previous = SIZE_MAX;
        for (int level = 0; level < Tessellation::levels; ++level) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(shape.type) << " level " << level);
            const MeshData m = Tessellation::Primitive(shape.type, level);
            EXPECT_LT(m.positions.size(), previous);
            previous = m.positions.size();
            auto core = [&](glm::vec3 p) {
                return glm::vec3(0, glm::clamp(p.y, -shape.coreHalfHeight, shape.coreHalfHeight), 0);
            };
            for (const glm::vec3& p : m.positions)
                EXPECT_NEAR(glm::distance(p, core(p)), 0.5f, 1e-4f);
            ASSERT_EQ(m.indices.size() % 3, 0u);
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                                c = m.positions[m.indices[i + 2]];
                const glm::vec3 centroid = (a + b + c) / 3.0f, cross = glm::cross(b - a, c - a);
                ASSERT_GT(glm::length(cross), 1e-7f) << "triangle " << i / 3;
                // Counter-clockwise seen from outside in the left-handed view: the cross product points in.
                ASSERT_LT(glm::dot(cross, centroid - core(centroid)), 0.0f) << "triangle " << i / 3;
            }
        }
    }
    // The cylinder: side and caps, every level wound like level 0.
    for (int level = 0; level < Tessellation::levels; ++level) {
        SCOPED_TRACE(::testing::Message() << "cylinder level " << level);
        const MeshData m = Tessellation::Primitive(PrimitiveType::Cylinder, level);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                            c = m.positions[m.indices[i + 2]];
            const glm::vec3 centroid = (a + b + c) / 3.0f;
            const glm::vec3 out = std::abs(std::abs(centroid.y) - 1.0f) < 1e-4f
                                      ? glm::vec3(0, centroid.y, 0)
                                      : glm::vec3(centroid.x, 0, centroid.z);
            ASSERT_LT(glm::dot(glm::cross(b - a, c - a), out), 0.0f) << "triangle " << i / 3;
        }
    }
    // Shapes without levels are the same at every level.
    EXPECT_EQ(Tessellation::Primitive(PrimitiveType::Cube, 1).indices,
              Tessellation::Primitive(PrimitiveType::Cube).indices);
}

TEST(Tessellation, TheLevelIsTheCoarsestWhoseOutlineStaysWithinAPixel) {
    struct Case {
        PrimitiveType type;
        float radiusPixels;
        int level;
    } cases[] = {
        {PrimitiveType::Sphere, 2000.0f, 0}, {PrimitiveType::Sphere, 60.0f, 0},
        {PrimitiveType::Sphere, 52.0f, 1},   {PrimitiveType::Capsule, 25.0f, 1},
        {PrimitiveType::Cylinder, 0.5f, 1},  {PrimitiveType::Cube, 1.0f, 0},
        {PrimitiveType::Quad, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " at " << c.radiusPixels);
        const int level = Tessellation::LevelFor(c.type, c.radiusPixels);
        EXPECT_EQ(level, c.level);
        if (level > 0) {
            EXPECT_LE(Tessellation::LevelError(level) * c.radiusPixels, Tessellation::maxErrorPixels);
        }
        if (level + 1 < Tessellation::levels && Tessellation::HasLevels(c.type)) {
            EXPECT_GT(Tessellation::LevelError(level + 1) * c.radiusPixels, Tessellation::maxErrorPixels);
        }
    }
}

TEST(Pictures, CompareCountsPixelsOverTheToleranceAndSizeMismatches) {
    Picture a(4, 2), b(4, 2);
    b.At(1, 1)[2] = 30;
    b.At(3, 0)[0] = 5;
    EXPECT_EQ(Compare(a, b, 10).pixelsOverTolerance, 1);
    EXPECT_EQ(Compare(a, b, 10).largestChannelDifference, 30);
    EXPECT_EQ(Compare(a, b, 30).pixelsOverTolerance, 0);
    EXPECT_EQ(Compare(a, Picture(2, 4), 255).pixelsOverTolerance, 8);
}

TEST_F(SceneRendering, LitCubeShowsItsColourShadedByTheLight) {
    MakeCamera({0, 0, -3}, Color(0.1f, 0.1f, 0.2f, 1));
    auto& cube = Primitives::Create(PrimitiveType::Cube, "Cube");
    cube.GetTransform().SetEulerAngles({25, 40, 0});
    Material red("Red");
    red.SetColor(Color(0.9f, 0.2f, 0.2f, 1));
    cube.GetComponent<MeshRenderer>()->SetSharedMaterial(&red);
    auto& sun = GameObject::Create("Sun").AddComponent<Light>();
    sun.SetType(LightType::Directional);
    sun.GetTransform().SetEulerAngles({50, 30, 0});

    const Picture picture = Draw();
    EXPECT_TRUE(MatchesGolden(picture, "lit_cube"));
    EXPECT_EQ(Rgba(picture, 2, 2), glm::ivec4(26, 26, 51, 255)); // the camera's background
    const glm::ivec4 centre = Rgba(picture, 64, 64);
    EXPECT_GT(centre.x, 2 * centre.y); // red, however lit
    // The faces turned to and from the light differ in brightness.
    const int top = Rgba(picture, 64, 40).x, front = Rgba(picture, 64, 80).x;
    EXPECT_GT(std::abs(top - front), 20);
}

// Each mix of lit and textured draws with its own shader program; a mix-up shows as a wrong colour.
TEST_F(SceneRendering, MeshesTakeTheirTextureAndLightByMaterial) {
    MakeCamera({0, 0, -3}, Color::Black);
    auto& cube = Primitives::Create(PrimitiveType::Cube, "Cube");
    Texture texture("Green", 2, 2);
    ASSERT_TRUE(
        texture.SetPixels({64, 255, 128, 255, 64, 255, 128, 255, 64, 255, 128, 255, 64, 255, 128, 255}));

    // A light across the face towards the camera leaves it the ambient 0.35 of its colour.
    auto& sun = GameObject::Create("Sun").AddComponent<Light>();
    sun.SetType(LightType::Directional);
    sun.GetTransform().SetEulerAngles({0, 90, 0});

    struct Case {
        const char* shader;
        bool textured;
        glm::ivec4 centre;
    } cases[] = {
        {"Unlit/Color", false, {204, 102, 204, 255}},
        {"Unlit/Texture", true, {51, 102, 102, 255}},
        {"Standard", false, {71, 36, 71, 255}},
        {"Standard", true, {18, 36, 36, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shader << " textured " << c.textured);
        Material material("M", c.shader);
        material.SetColor(Color(0.8f, 0.4f, 0.8f, 1));
        if (c.textured) material.SetMainTexture(&texture);
        cube.GetComponent<MeshRenderer>()->SetSharedMaterial(&material);
        EXPECT_TRUE(ColourNear(Rgba(Draw(), 64, 64), c.centre));
    }
}

// Meshes of one kind are drawn together; each keeps its own place, colour and winding, and a
// translucent one still blends over what is behind it.
TEST_F(SceneRendering, MeshesOfOneKindKeepTheirOwnPlaceColourAndWinding) {
    auto& camera = MakeCamera({0, 0, -10}, Color::Black);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(2.0f); // four units across the picture
    // Light along the view: the faces towards the camera get 1.35 of their colour, the far ones (seen
    // where the winding of a mirrored cube is taken the wrong way round) 0.35.
    auto& sun = GameObject::Create("Sun").AddComponent<Light>();
    sun.SetType(LightType::Directional);
    struct Cube {
        glm::vec3 position, scale;
        Color color;
        const char* shader;
        glm::ivec2 pixel;
        glm::ivec4 expected;
    } cubes[] = {
        {{-1.2f, 1.2f, 0}, {1, 1, 1}, Color(0.5f, 0, 0, 1), "Standard", {26, 26}, {172, 0, 0, 255}},
        {{1.2f, 1.2f, 0}, {-1, 1, 1}, Color(0, 0.5f, 0, 1), "Standard", {102, 26}, {0, 172, 0, 255}},
        {{-1.2f, -1.2f, 0}, {1, 1, -1}, Color(0, 0, 0.5f, 1), "Standard", {26, 102}, {0, 0, 172, 255}},
        {{1.2f, -1.2f, 0},
         {1, 1, 1},
         Color(0.5f, 0.5f, 0.5f, 1),
         "Standard",
         {102, 92},
         {172, 172, 172, 255}},
        // Half red over the grey cube's lower half, nearer the camera.
        {{1.2f, -1.7f, -2}, {1, 1, 1}, Color(1, 0, 0, 0.5f), "Unlit/Color", {102, 110}, {214, 86, 86, 255}},
    };
    std::vector<std::unique_ptr<Material>> materials;
    for (const Cube& c : cubes) {
        auto& go = Primitives::Create(PrimitiveType::Cube, "Cube");
        go.GetTransform().SetPosition(c.position);
        go.GetTransform().SetLocalScale(c.scale);
        auto& m = *materials.emplace_back(std::make_unique<Material>("M", c.shader));
        m.SetColor(c.color);
        go.GetComponent<MeshRenderer>()->SetSharedMaterial(&m);
    }
    const Picture picture = Draw();
    for (const Cube& c : cubes) {
        SCOPED_TRACE(::testing::Message() << c.pixel.x << ", " << c.pixel.y);
        EXPECT_TRUE(ColourNear(Rgba(picture, c.pixel.x, c.pixel.y), c.expected));
    }
    EXPECT_TRUE(ColourNear(Rgba(picture, 102, 126), {128, 0, 0, 255})); // half red on the background
    EXPECT_EQ(Rgba(picture, 64, 64), glm::ivec4(0, 0, 0, 255));         // between them
}

TEST_F(SceneRendering, CameraCullingMaskAndDisabledRenderersHideMeshes) {
    Camera& camera = MakeCamera({0, 0, -3}, Color::Black);
    auto& hidden = Primitives::Create(PrimitiveType::Sphere, "Hidden");
    hidden.SetLayer(5);
    camera.SetCullingMask(~(1 << 5));
    auto& off = Primitives::Create(PrimitiveType::Cube, "Off");
    off.GetComponent<MeshRenderer>()->SetEnabled(false);
    const Picture picture = Draw();
    EXPECT_EQ(Rgba(picture, 64, 64), glm::ivec4(0, 0, 0, 255));
}

TEST_F(SceneRendering, CanvasDrawsImageTextAndMaskedChildWithGroupAlpha) {
    MakeCamera({0, 0, -10}, Color(0.2f, 0.2f, 0.2f, 1));
    auto& root = engine::GameObjectUi::Create("Canvas");
    root.AddComponent<Canvas>();

    auto& panel = engine::GameObjectUi::Create("Panel", &root.GetTransform());
    auto& rect = RectTransform::Of(panel.AddComponent<Image>());
    panel.GetComponent<Image>()->SetColor(Color(0.1f, 0.4f, 0.9f, 1));
    rect.SetAnchorMin({0, 0.5f});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({-8, -8});

    auto& label = engine::GameObjectUi::Create("Label", &panel.GetTransform());
    auto& text = label.AddComponent<Text>();
    text.SetText("Case 42");
    text.SetFontSize(20);
    text.SetAlignment(TextAnchor::MiddleCenter);
    auto& labelRect = RectTransform::Of(text);
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    labelRect.SetSizeDelta({0, 0});

    // A mask in the lower left quarter with a child twice its size: only the quarter shows yellow.
    auto& window = engine::GameObjectUi::Create("Window", &root.GetTransform());
    window.AddComponent<Mask>().SetShowMaskGraphic(false);
    auto& windowRect = engine::GameObjectUi::EnsureRectTransform(window);
    windowRect.SetAnchorMin({0, 0});
    windowRect.SetAnchorMax({0, 0});
    windowRect.SetPivot({0, 0});
    windowRect.SetSizeDelta({64, 64});
    auto& inside = engine::GameObjectUi::Create("Inside", &window.GetTransform());
    auto& insideImage = inside.AddComponent<Image>();
    insideImage.SetColor(Color(1, 0.9f, 0.1f, 1));
    RectTransform::Of(insideImage).SetSizeDelta({128, 128});

    // A faded group on the right.
    auto& ghost = engine::GameObjectUi::Create("Ghost", &root.GetTransform());
    ghost.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& ghostImage = ghost.AddComponent<Image>();
    auto& ghostRect = RectTransform::Of(ghostImage);
    ghostRect.SetAnchorMin({1, 0});
    ghostRect.SetAnchorMax({1, 0});
    ghostRect.SetPivot({1, 0});
    ghostRect.SetSizeDelta({40, 40});

    const Picture picture = Draw();
    EXPECT_TRUE(MatchesGolden(picture, "canvas"));
    // Picture rows run from the top: y 127 is the bottom of the screen.
    EXPECT_EQ(Rgba(picture, 10, 117), glm::ivec4(255, 230, 26, 255));   // the masked child inside the mask
    EXPECT_EQ(Rgba(picture, 70, 70), glm::ivec4(51, 51, 51, 255));      // clipped away: the background
    EXPECT_EQ(Rgba(picture, 110, 117), glm::ivec4(153, 153, 153, 255)); // white at half alpha on grey
    EXPECT_EQ(Rgba(picture, 8, 8), glm::ivec4(26, 102, 230, 255)); // the panel's corner, away from the text
    // The text draws light pixels in the middle of the panel.
    int light = 0;
    for (int x = 20; x < 108; ++x)
        for (int y = 24; y < 40; ++y)
            light += Rgba(picture, x, y).x > 150 ? 1 : 0;
    EXPECT_GT(light, 30);
}

TEST_F(SceneRendering, RenderTextureIsDrawnByItsCameraReadBackAndShownOnScreen) {
    auto& screenCamera = MakeCamera({0, 0, -10}, Color::Black);
    screenCamera.SetDepth(1);
    RenderTexture photo(64, 64, 24, "Photo");
    auto& photographer = MakeCamera({0, 100, -3}, Color(1, 1, 1, 1));
    photographer.GetGameObject().SetTag("Untagged");
    photographer.SetTargetTexture(&photo);
    auto& ball = Primitives::Create(PrimitiveType::Sphere, "Ball");
    ball.GetTransform().SetPosition({0, 100, 0});
    Material green("Green", "Unlit/Color");
    green.SetColor(Color(0.1f, 0.8f, 0.2f, 1));
    ball.GetComponent<MeshRenderer>()->SetSharedMaterial(&green);

    auto& root = engine::GameObjectUi::Create("Canvas");
    root.AddComponent<Canvas>();
    auto& shown = engine::GameObjectUi::Create("Shown", &root.GetTransform());
    auto& raw = shown.AddComponent<RawImage>();
    raw.SetTexture(&photo);
    RectTransform::Of(raw).SetSizeDelta({64, 64});

    const Picture screen = Draw();
    const Picture read = renderer->ReadBack(photo);
    ASSERT_EQ(read.width, 64);
    EXPECT_TRUE(photo.IsCreated());
    EXPECT_TRUE(MatchesGolden(read, "render_texture"));
    EXPECT_EQ(Rgba(read, 32, 32), glm::ivec4(26, 204, 51, 255)); // unlit green ball
    EXPECT_EQ(Rgba(read, 1, 1), glm::ivec4(255, 255, 255, 255));
    // The screen shows the photo in its middle, the screen camera's black around it.
    EXPECT_EQ(Rgba(screen, 64, 64), Rgba(read, 32, 32));
    EXPECT_EQ(Rgba(screen, 34, 34), Rgba(read, 2, 2));
    EXPECT_EQ(Rgba(screen, 10, 10), glm::ivec4(0, 0, 0, 255));
}

TEST_F(SceneRendering, BlendShapeWeightsMoveTheSkinnedMeshesVertices) {
    MakeCamera({0, 0, -3}, Color::Black);
    auto& face = GameObject::Create("Face").AddComponent<SkinnedMeshRenderer>();
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Quad);
    const int shift = mesh->AddBlendShape("Shift");
    ASSERT_TRUE(mesh->SetBlendShapeDeltas(shift, std::vector<glm::vec3>(4, glm::vec3(0.8f, 0, 0))));
    EXPECT_FALSE(mesh->SetBlendShapeDeltas(shift, std::vector<glm::vec3>(3))); // one per vertex
    face.SetMesh(std::move(mesh));
    Material white("White", "Unlit/Color");
    face.SetSharedMaterial(&white);

    auto covered = [](const Picture& p, int x) { return Rgba(p, x, 64).x > 200; };
    Picture still = Draw();
    EXPECT_TRUE(covered(still, 64));
    EXPECT_FALSE(covered(still, 110));
    face.SetBlendShapeWeight(shift, 50); // half way: 0.4 units to the right
    Picture half = Draw();
    EXPECT_TRUE(covered(half, 64));
    EXPECT_TRUE(covered(half, 90));
    face.SetBlendShapeWeight(shift, 100);
    Picture full = Draw();
    EXPECT_FALSE(covered(full, 60));
    EXPECT_TRUE(covered(full, 110));
}

TEST_F(SceneRendering, SpriteShowsItsTexturePixelsTheRightWayRoundAndMirrored) {
    auto& camera = MakeCamera({0, 0, -10}, Color::Black);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1.0f); // two units across the picture
    // Two by two pixels, rows from the top: red, green over blue, white.
    Texture texture("Checks", 2, 2);
    ASSERT_TRUE(texture.SetPixels({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
    EXPECT_FALSE(texture.SetPixels(std::vector<uint8_t>(3)));      // not 2 x 2 x 4
    Sprite sprite("Checks", {2, 2}, {0.5f, 0.5f}, 1.0f, &texture); // one unit a pixel: fills the view
    auto& renderer = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
    renderer.SetSprite(&sprite);

    struct Case {
        bool flipX, flipY;
        glm::ivec4 topLeft, bottomRight;
    } cases[] = {
        {false, false, {255, 0, 0, 255}, {255, 255, 255, 255}},
        {true, false, {0, 255, 0, 255}, {0, 0, 255, 255}},
        {false, true, {0, 0, 255, 255}, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flipX << c.flipY);
        renderer.SetFlipX(c.flipX);
        renderer.SetFlipY(c.flipY);
        const Picture picture = Draw();
        EXPECT_TRUE(ColourNear(Rgba(picture, 32, 32), c.topLeft)); // the texels' centres
        EXPECT_TRUE(ColourNear(Rgba(picture, 96, 96), c.bottomRight));
    }
}

TEST_F(SceneRendering, ParticlesAndWorldTextsDrawInFrontOfTheBackground) {
    MakeCamera({0, 0, -10}, Color::Black);
    auto countLit = [](const Picture& p) {
        long lit = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                lit += p.At(x, y)[0] > 60 ? 1 : 0;
        return lit;
    };
    EXPECT_EQ(countLit(Draw()), 0);

    auto& sparks = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    sparks.Main().startSpeed = 2.0f;
    sparks.Main().startSize = 0.3f;
    sparks.Emission().enabled = false;
    sparks.Emit(20);
    engine.RunFor(1.0); // they fly apart
    EXPECT_GT(countLit(Draw()), 100);

    sparks.Clear();
    auto& label = GameObject::Create("Label").AddComponent<TextMesh>();
    label.SetText("EVIDENCE");
    label.SetAnchor(TextAnchor::MiddleCenter);
    label.SetCharacterSize(1.0f);
    EXPECT_GT(countLit(Draw()), 50);
}

TEST_F(SceneRendering, TiledImageRepeatsItsSpriteAndCutsTheLastTile) {
    auto& root = engine::GameObjectUi::Create("Canvas");
    root.AddComponent<Canvas>();
    // Two pixels, red then blue, as a sprite of 32 canvas units (16 units a pixel at the reference).
    Texture texture("Stripe", 2, 1);
    ASSERT_TRUE(texture.SetPixels({255, 0, 0, 255, 0, 0, 255, 255}));
    Sprite sprite("Stripe", {2, 1}, {0.5f, 0.5f}, 100.0f / 16.0f, &texture);
    auto& image = engine::GameObjectUi::Create("Tiles", &root.GetTransform()).AddComponent<Image>();
    image.SetSprite(&sprite);
    image.SetType(ImageType::Tiled);
    auto& rect = RectTransform::Of(image);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({80, 16}); // two and a half tiles
    const Picture picture = Draw();
    const int y = 127 - 8;
    for (int x : {8, 40, 72})
        EXPECT_TRUE(ColourNear(Rgba(picture, x, y), {255, 0, 0, 255})) << x;
    for (int x : {24, 56})
        EXPECT_TRUE(ColourNear(Rgba(picture, x, y), {0, 0, 255, 255})) << x;
    EXPECT_EQ(Rgba(picture, 88, y), glm::ivec4(0, 0, 0, 255));     // past the rectangle
    EXPECT_EQ(Rgba(picture, 8, y - 16), glm::ivec4(0, 0, 0, 255)); // above it
}

// A sphere small on the screen is drawn coarser: its picture is that of the full tessellation (drawn
// for the mesh with vertex colours, which are per vertex of the full mesh) but for pixels along its
// outline, where the light grazes it; near, it is drawn in full and the pictures are the same.
TEST_F(SceneRendering, SmallRoundMeshesDrawCoarserWithTheSamePicture) {
    MakeCamera({0, 0, -3}, Color::Black);
    auto& sun = GameObject::Create("Sun").AddComponent<Light>();
    sun.SetType(LightType::Directional);
    sun.GetTransform().SetEulerAngles({40, 30, 0});
    auto& ball = Primitives::Create(PrimitiveType::Sphere, "Ball");
    Material orange("Orange");
    orange.SetColor(Color(0.9f, 0.5f, 0.1f, 1));
    ball.GetComponent<MeshRenderer>()->SetSharedMaterial(&orange);
    Mesh& mesh = *ball.GetComponent<MeshFilter>()->SharedMesh();
    // The picture's focal length in pixels (60 degrees high, 128 pixels).
    const float focal = 64.0f / std::tan(glm::radians(30.0f));

    struct Case {
        float distance;
        bool coarse;
    } cases[] = {{3.0f, true}, {1.75f, true}, {1.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.distance);
        ball.GetTransform().SetPosition({0, 0, c.distance - 3.0f});
        ASSERT_TRUE(mesh.SetColors({}));
        const Picture drawn = Draw();
        ASSERT_TRUE(mesh.SetColors(std::vector<Color>(mesh.VertexCount(), Color::White)));
        const Picture full = Draw();
        EXPECT_GT(Rgba(drawn, 64, 64).x, 100);
        // The outline of a sphere seen in perspective.
        const float outline = focal * 0.5f / std::sqrt(c.distance * c.distance - 0.25f);
        EXPECT_EQ(Tessellation::LevelFor(PrimitiveType::Sphere, focal * 0.5f / (c.distance - 0.5f)) > 0,
                  c.coarse);
        long edge = 0, inside = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const glm::ivec4 d = glm::abs(Rgba(drawn, x, y) - Rgba(full, x, y));
                if (std::max({d.x, d.y, d.z, d.w}) <= tolerance) continue;
                const float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(64.0f));
                (std::abs(r - outline) <= 3.0f ? edge : inside) += 1;
            }
        EXPECT_EQ(inside, 0);
        if (!c.coarse) {
            EXPECT_EQ(edge, 0);
        }
        EXPECT_LT(edge, long(2 * 3.1416f * outline)); // less than a pixel a step round the outline
    }
}

// Meshes wholly outside the view are left out; one whose centre is outside but that reaches into the
// view, for a perspective and an orthographic camera, is drawn.
TEST_F(SceneRendering, MeshesReachingIntoTheViewAreDrawn) {
    Camera& camera = MakeCamera({0, 0, -5}, Color::Black);
    Material white("White", "Unlit/Color");
    auto& big = Primitives::Create(PrimitiveType::Sphere, "Big");
    big.GetComponent<MeshRenderer>()->SetSharedMaterial(&white);
    big.GetTransform().SetLocalScale(glm::vec3(4.0f));
    struct Case {
        bool orthographic;
        glm::vec3 position;
        glm::ivec2 pixel;
        bool drawn;
    } cases[] = {
        // Perspective: 2.9 units either side at z 0; the sphere's edge reaches 0.6 units in.
        {false, {-4.3f, 0, 0}, {2, 64}, true},
        {false, {0, 4.3f, 0}, {64, 2}, true},
        {false, {-5.5f, 0, 0}, {2, 64}, false},
        // Orthographic: 5 units either side.
        {true, {6.5f, 0, 0}, {125, 64}, true},
        {true, {0, -7.5f, 0}, {64, 125}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position.x << ", " << c.position.y);
        camera.SetOrthographic(c.orthographic);
        camera.SetOrthographicSize(5.0f);
        big.GetTransform().SetPosition(c.position);
        EXPECT_EQ(Rgba(Draw(), c.pixel.x, c.pixel.y).x > 200, c.drawn);
    }
}

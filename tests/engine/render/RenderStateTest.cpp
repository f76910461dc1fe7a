/*
 * Checks the state that renderers, meshes, lights, texts and screen settings hold, without drawing
 * anything. Bounds are worked out from a mesh or sprite together with the object's transform, so
 * those tests move, scale, turn or flip the object and read the box again. Meshes follow a
 * shared-or-own scheme: a filter points at a shared mesh until its own is asked for, while blend
 * shape weights are kept by each renderer, not by the mesh. Bad input is either refused with a log
 * message, which a log capture picks up, or clamped.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "support/VectorAsserts.h"

#include "engine/core/Log.h"
#include "engine/render/AssetMemory.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

class RenderState : public ::testing::Test {
protected:
    Engine engine;
};

using engine::testing::ExpectNear;

} // namespace

TEST_F(RenderState, PrimitiveBoundsFollowTheTransform) {
    // The size is that of the unscaled shape. At scale 2 the capsule's 1 x 2 x 1 becomes 2 x 4 x
    // 2, and the plane stays flat, as 0 doubled is 0.
    struct Case {
        PrimitiveType type;
        glm::vec3 size;
    };
    for (Case c : {Case{PrimitiveType::Cube, {1, 1, 1}}, Case{PrimitiveType::Sphere, {1, 1, 1}},
                   Case{PrimitiveType::Capsule, {1, 2, 1}}, Case{PrimitiveType::Cylinder, {1, 2, 1}},
                   Case{PrimitiveType::Plane, {10, 0, 10}}, Case{PrimitiveType::Quad, {1, 1, 0}}}) {
        GameObject& go = Primitives::Create(c.type);
        go.GetTransform().SetPosition({1, 2, 3});
        go.GetTransform().SetLocalScale(glm::vec3(2.0f));
        Bounds b = go.GetComponent<MeshRenderer>()->GetBounds();
        ExpectNear(b.center, {1, 2, 3});
        ExpectNear(b.Size(), c.size * 2.0f);
        EXPECT_EQ(go.GetComponent<MeshFilter>()->SharedMesh()->Primitive(), c.type);
        // Compares addresses: the primitives share one default material object.
        EXPECT_EQ(go.GetComponent<MeshRenderer>()->SharedMaterial(), &Primitives::DefaultMaterial());
    }

    GameObject& turned = Primitives::Create(PrimitiveType::Cube, "turned");
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    Bounds b = turned.GetComponent<MeshRenderer>()->GetBounds();
    // The box stays aligned to the world axes, so a unit cube turned 45 degrees about y needs its
    // diagonal, the square root of 2, in x. Its height does not change.
    EXPECT_NEAR(b.Size().x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.Size().y, 1.0f, 1e-4f);

    // A renderer with no mesh filter still has bounds: a box of no size at its own position.
    auto& bare = GameObject::Create("bare").AddComponent<MeshRenderer>();
    bare.GetTransform().SetPosition({4, 0, 0});
    EXPECT_EQ(bare.GetBounds().center, glm::vec3(4, 0, 0));
    EXPECT_EQ(bare.GetBounds().Size(), glm::vec3(0.0f));
}

TEST_F(RenderState, VertexColoursAndMeshInstances) {
    LogCapture log;
    Mesh shared("Shared", 4, Bounds(glm::vec3(0.0f), glm::vec3(1.0f)));
    auto& a = GameObject::Create("a").AddComponent<MeshFilter>();
    auto& b = GameObject::Create("b").AddComponent<MeshFilter>();
    a.SetSharedMesh(&shared);
    b.SetSharedMesh(&shared);

    EXPECT_TRUE(shared.Colors().empty());
    // Colours go one to a vertex, so a list of the wrong length is refused and the mesh keeps what
    // it had.
    EXPECT_FALSE(shared.SetColors({Color::Red}));
    EXPECT_TRUE(log.Contains("Mesh Shared: 1 vertex colours for 4 vertices"));

    // The first call copies the shared mesh and puts the copy into the filter; later calls return
    // the same one. Colours set on it reach neither the shared mesh nor b.
    Mesh* own = a.GetMesh();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(a.GetMesh(), own);
    EXPECT_EQ(a.SharedMesh(), own);
    EXPECT_TRUE(own->SetColors(std::vector<Color>(4, Color::Red)));
    EXPECT_TRUE(shared.Colors().empty());
    EXPECT_EQ(b.SharedMesh(), &shared);
    EXPECT_EQ(own->Colors().size(), 4u);
    // The 4 colours no longer match 8 vertices, so they are dropped.
    own->SetVertexCount(8);
    EXPECT_TRUE(own->Colors().empty());
}

TEST_F(RenderState, BlendShapeWeightsByIndexUnclamped) {
    LogCapture log;
    Mesh body("Body", 100);
    for (const char* name : {"close", "shrink", "happy", "sad"})
        body.AddBlendShape(name);
    // Shapes are numbered from 0 in the order they were added; an unknown name gives -1.
    EXPECT_EQ(body.GetBlendShapeIndex("happy"), 2);
    EXPECT_EQ(body.GetBlendShapeIndex("none"), -1);

    auto& skin = GameObject::Create("skin").AddComponent<SkinnedMeshRenderer>();
    // Without a mesh there are no shapes to count.
    EXPECT_EQ(skin.BlendShapeCount(), 0);
    skin.SetSharedMesh(&body);
    EXPECT_EQ(skin.BlendShapeCount(), 4);
    EXPECT_EQ(skin.GetBlendShapeWeight(3), 0.0f);

    skin.SetBlendShapeWeight(0, 100.0f);
    // Reads the weight back and lowers it, 100 - 33 = 67, as a gradual change would.
    skin.SetBlendShapeWeight(0, skin.GetBlendShapeWeight(0) - 33.0f);
    skin.SetBlendShapeWeight(2, 107.5f); // an overshooting ease is kept
    skin.SetBlendShapeWeight(3, -4.0f);
    EXPECT_EQ(skin.GetBlendShapeWeight(0), 67.0f);
    EXPECT_EQ(skin.GetBlendShapeWeight(2), 107.5f);
    EXPECT_EQ(skin.GetBlendShapeWeight(3), -4.0f);

    // Four shapes make 0 to 3 the valid indices. Both calls are logged and store nothing.
    skin.SetBlendShapeWeight(4, 50.0f);
    skin.SetBlendShapeWeight(-1, 50.0f);
    EXPECT_EQ(log.Count("blend shape index"), 2);
    EXPECT_EQ(skin.GetBlendShapeWeight(4), 0.0f);

    Mesh other("Other", 10);
    other.AddBlendShape("only");
    // Index 0 held 67 on the mesh before; the new mesh's shape of the same index must not inherit
    // it.
    skin.SetSharedMesh(&other);
    EXPECT_EQ(skin.GetBlendShapeWeight(0), 0.0f); // weights belong to the mesh they were set on

    // Each renderer keeps its own weights on a shared mesh.
    auto& twin = GameObject::Create("twin").AddComponent<SkinnedMeshRenderer>();
    twin.SetSharedMesh(&other);
    skin.SetBlendShapeWeight(0, 30.0f);
    EXPECT_EQ(twin.GetBlendShapeWeight(0), 0.0f);
}

TEST_F(RenderState, SpriteRendererBoundsComeFromTheSpriteAndPivot) {
    // 200 x 100 pixels come out as 2 x 1 units, so 100 pixels make a unit by default.
    Sprite centred("hand", glm::vec2(200.0f, 100.0f));
    Sprite corner("corner", glm::vec2(200.0f, 100.0f), glm::vec2(0.0f, 0.0f));
    auto& sr = GameObject::Create("sprite").AddComponent<SpriteRenderer>();
    EXPECT_EQ(sr.GetColor(), Color::White);
    sr.SetSprite(&centred);
    ExpectNear(sr.GetBounds().center, {0, 0, 0});
    ExpectNear(sr.GetBounds().Size(), {2, 1, 0});
    sr.SetSprite(&corner);
    // With the pivot in the lower left corner the sprite extends up and right from the object, so
    // its middle lies at half its size: 1, 0.5.
    ExpectNear(sr.GetBounds().center, {1, 0.5f, 0});
    // The flip mirrors about the pivot, not about the sprite's middle, so the box moves to the
    // other side of the object.
    sr.SetFlipX(true);
    ExpectNear(sr.GetBounds().center, {-1, 0.5f, 0});
}

TEST_F(RenderState, SmallStateHolders) {
    auto& light = GameObject::Create("lamp").AddComponent<Light>();
    EXPECT_EQ(light.Intensity(), 1.0f);
    // Negative intensities are raised to 0, as is the negative font size below.
    light.SetIntensity(-2.0f);
    EXPECT_EQ(light.Intensity(), 0.0f);
    light.SetColor(Color::Red);
    light.SetType(LightType::Spot);
    EXPECT_EQ(light.GetColor(), Color::Red);

    auto& text = GameObject::Create("degrees").AddComponent<TextMesh>();
    text.SetText("-8");
    text.SetFontSize(-3);
    EXPECT_EQ(text.Text(), "-8");
    EXPECT_EQ(text.FontSize(), 0);

    // Constructing it only records the size; it counts as created after Create.
    RenderTexture target(512, 256);
    EXPECT_FALSE(target.IsCreated());
    target.Create();
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(target.Width(), 512);

    EXPECT_EQ(Screen::GetSleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::GetSleepTimeout(), SleepTimeout::NeverSleep);

    AssetMemory::UnloadUnusedAssets();
    AssetMemory::CollectGarbage();
    AssetMemory::CollectGarbage();
    // Each call is counted, and the two kinds are counted apart.
    EXPECT_EQ(AssetMemory::UnloadUnusedAssetsCount(), 1);
    EXPECT_EQ(AssetMemory::CollectGarbageCount(), 2);
}

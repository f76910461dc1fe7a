/*
 * Checks how a mesh renderer hands out materials and how materials and the global shader state
 * store values. A renderer's slots start out pointing at materials owned by the test; asking for a
 * slot's material swaps in a private copy, and from then on both the own and the shared getter
 * return that copy. The fixture supplies an engine and two materials, and each test changes a
 * material through one route (instance, shared pointer, name or id) and reads it back through
 * another. The order matters, because a copy holds what the shared material had at the moment it
 * was first asked for.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Texture.h"

using namespace engine;

namespace {

// Members are destroyed in reverse order, so both materials go before the engine does.
class Materials : public ::testing::Test {
protected:
    MeshRenderer& MakeRenderer(std::vector<Material*> shared) {
        auto& r = GameObject::Create("r").AddComponent<MeshRenderer>();
        r.SetSharedMaterials(shared);
        return r;
    }
    Engine engine;
    Material glow{"Glow"};
    Material body{"Body"};
};

} // namespace

TEST_F(Materials, OwnInstanceIsMadeOnFirstUseAndLeavesTheSharedOneAlone) {
    auto& a = MakeRenderer({&glow});
    auto& b = MakeRenderer({&glow});

    Material* mine = a.GetMaterial();
    // Asserted rather than expected, since the next lines dereference the pointer.
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, &glow);
    EXPECT_EQ(mine->Name(), "Glow (Instance)");
    EXPECT_EQ(a.GetMaterial(), mine); // made once
    // The instance takes over the slot itself, so even the shared getter no longer returns glow
    // here.
    EXPECT_EQ(a.SharedMaterial(), mine);
    EXPECT_TRUE(a.HasOwnMaterial(0));

    mine->SetColor("_AlbedoColor", Color::Red);
    mine->SetFloat("progress", 0.5f);
    EXPECT_FALSE(glow.HasProperty("_AlbedoColor"));
    EXPECT_EQ(b.SharedMaterial(), &glow);
    EXPECT_FALSE(b.HasOwnMaterial(0));

    // The instance starts as a copy of everything the shared one had.
    glow.SetFloat("_Brightness", 2.0f);
    // Both changes come after a took its copy but before b takes one, so only b's instance can
    // carry them.
    glow.EnableKeyword("_EMISSION");
    Material* theirs = b.GetMaterial();
    EXPECT_EQ(theirs->GetFloat("_Brightness"), 2.0f);
    EXPECT_TRUE(theirs->IsKeywordEnabled("_EMISSION"));
    EXPECT_NE(theirs, mine);
}

TEST_F(Materials, SlotsByIndexAndWholeArrays) {
    Material lipstick("Lipstick");
    auto& r = MakeRenderer({&body, &glow, &glow});
    EXPECT_EQ(r.MaterialCount(), 3);
    // Slots run from 0 to 2; an index one past the end reads null instead of failing.
    EXPECT_EQ(r.GetMaterial(3), nullptr);

    // Slot 2 holds the same glow, but instances are made per slot, not per material.
    Material* second = r.GetMaterial(1);
    EXPECT_EQ(r.SharedMaterials()[0], &body); // other slots are not copied
    EXPECT_NE(second, &glow);

    std::vector<Material*> all = r.GetMaterials();
    // Slot 1 already has its instance, so fetching the whole array returns that one and does not
    // copy it again.
    EXPECT_EQ(all[1], second);
    all[2] = &lipstick;
    r.SetMaterials(all); // given materials are kept as they are
    EXPECT_EQ(r.GetMaterial(2), &lipstick);
    EXPECT_EQ(r.GetMaterial(1), second);

    // Unlike SetMaterials, this assigns materials as shared: the array shrinks from three slots to
    // one, and the next GetMaterial copies body instead of returning it.
    r.SetSharedMaterials({&body});
    EXPECT_EQ(r.MaterialCount(), 1);
    EXPECT_NE(r.GetMaterial(), &body);
}

TEST_F(Materials, DestroyedSharedMaterialReadsNull) {
    auto temp = std::make_unique<Material>("Temp");
    auto& r = MakeRenderer({temp.get()});
    // The renderer does not keep a shared material alive. Once it is destroyed the slot reads
    // null, and no instance can be made from it.
    temp.reset();
    EXPECT_EQ(r.SharedMaterial(), nullptr);
    EXPECT_EQ(r.GetMaterial(), nullptr);
}

TEST_F(Materials, PropertiesByNameAndId) {
    Material m("m");
    EXPECT_EQ(m.GetColor(), Color::White);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_LiquidOffset"));
    // Reading a property that was never set gives zero, not an error.
    EXPECT_EQ(m.GetFloat("_LiquidOffset"), 0.0f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 0, 0, 0));

    int id = Shader::PropertyToID("_LiquidOffset");
    EXPECT_EQ(id, Shader::PropertyToID("_LiquidOffset"));
    EXPECT_NE(id, Shader::PropertyToID("_FillAmount"));
    EXPECT_EQ(Shader::PropertyName(id), "_LiquidOffset");
    // Written by id and read by name: both reach the same stored value.
    m.SetFloat(id, -0.02f);
    EXPECT_FLOAT_EQ(m.GetFloat("_LiquidOffset"), -0.02f);

    // Colours are not clamped, and a colour is the vector of the same name.
    m.SetColor("_EmissionColor", Color(255.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.GetVector("_EmissionColor"), glm::vec4(255.0f, 0.0f, 0.0f, 1.0f));
    m.SetVector("_Wobble", {1, 2, 3, 4});
    EXPECT_EQ(m.GetColor("_Wobble"), Color(1, 2, 3, 4));

    Texture portrait("portrait", 256, 256);
    m.SetTexture("_AlbedoMap", &portrait);
    EXPECT_EQ(m.GetTexture("_AlbedoMap"), &portrait);
    // The portrait went into _AlbedoMap, which is a separate slot from the main texture.
    EXPECT_EQ(m.MainTexture(), nullptr);
    // An offset can be stored though no texture is set there, and it leaves the scale at its
    // default of 1, 1.
    m.SetTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
}

TEST_F(Materials, MaterialKeywords) {
    Material m("m");
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_ALPHATEST_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    // Enabling twice stores the keyword once. The list comes back in alphabetical order, not in
    // the order of enabling.
    EXPECT_EQ(m.ShaderKeywords(), (std::vector<std::string>{"_ALPHATEST_ON", "_EMISSION"}));
    m.DisableKeyword("_EMISSION");
    m.DisableKeyword("NEVER_SET");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(m.IsKeywordEnabled("_emission"));
}

// Uses no fixture because it needs two engines one after the other: the inner block destroys the
// first before the second is built, and nothing set through the static calls may carry over.
TEST(ShaderGlobals, KeywordsAndValuesBelongToTheEngine) {
    {
        Engine engine;
        EXPECT_FALSE(Shader::IsKeywordEnabled("LOCALFOG_ON"));
        Shader::EnableKeyword("LOCALFOG_ON");
        Shader::EnableKeyword("LOCALFOG_ENABLED");
        Shader::DisableKeyword("LOCALFOG_ENABLED");
        EXPECT_TRUE(Shader::IsKeywordEnabled("LOCALFOG_ON"));
        EXPECT_EQ(Shader::EnabledGlobalKeywords(), std::vector<std::string>{"LOCALFOG_ON"});
        Shader::SetGlobalVector("_FogCenter", {1, 2, 3, 0});
        // Values are set by id here and read by name below, and the other way round for the
        // vector.
        Shader::SetGlobalFloat(Shader::PropertyToID("_FogDensity"), 0.25f);
        Shader::SetGlobalColor("_FogColor", Color::Gray);
        EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_FogCenter")), glm::vec4(1, 2, 3, 0));
        EXPECT_EQ(Shader::GetGlobalFloat("_FogDensity"), 0.25f);
        EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Color::Gray);
        EXPECT_EQ(Shader::GetGlobalVector("_Unset"), glm::vec4(0.0f));
    }
    Engine next;
    EXPECT_FALSE(Shader::IsKeywordEnabled("LOCALFOG_ON"));
    EXPECT_EQ(Shader::GetGlobalFloat("_FogDensity"), 0.0f);
}

TEST_F(Materials, ACopiedRendererCopiesItsInstancesAndSharesTheRest) {
    auto& original = MakeRenderer({&body, &glow});
    original.GetMaterial(1)->SetFloat("progress", 0.75f);
    // The new component is copy-constructed from the original: slot 0 was never instanced and
    // stays shared, while slot 1 gets a second instance with the value 0.75 in it.
    auto& copy = GameObject::Create("copy").AddComponent<MeshRenderer>(original);
    EXPECT_EQ(copy.SharedMaterials()[0], &body);
    Material* copied = copy.SharedMaterials()[1];
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original.SharedMaterials()[1]);
    EXPECT_EQ(copied->GetFloat("progress"), 0.75f);
    EXPECT_TRUE(copy.HasOwnMaterial(1));
    // The copy's instance must not depend on the original, so it has to outlast the original's
    // object.
    DestroyImmediate(original.GetGameObject());
    EXPECT_EQ(copy.SharedMaterials()[1], copied);
}

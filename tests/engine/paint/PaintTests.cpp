/*
 * Checks painting on a mesh's texture: a painter stamps around a world point, the texels whose
 * surface lies within reach take the paint, and a counter reports the painted share. The fixture
 * builds a floor patch with a simple UV layout and a separate brush, so the expected texels and
 * ratios can be worked out by hand. Nothing links the brush to the patch; stamps reach any enabled
 * paintable nearby unless a target texture is set.
 */
#include <gtest/gtest.h>

#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintHitter.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/PaintedRatioCounter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A 2 x 2 floor patch at the origin whose UVs use only the left half of a 32 x 32 texture.
class Painting : public ::testing::Test {
protected:
    Painting() {
        auto mesh = std::make_unique<Mesh>("patch");
        // The UVs follow u = (x + 1) / 4 and v = (z + 1) / 2. On 32 texels a column is therefore
        // 0.125 units wide and a row 0.0625 units deep.
        mesh->SetGeometry({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}},
                          {{0, 0}, {0.5f, 0}, {0, 1}, {0.5f, 1}}, {0, 2, 1, 1, 2, 3});
        patch = &GameObject::Create("patch");
        patch->AddComponent<MeshFilter>().SetMesh(std::move(mesh));
        paintable = &patch->AddComponent<Paintable>();
        texture = &patch->AddComponent<PaintableTexture>();
        texture->SetSize(32, 32);
        counter = &patch->AddComponent<PaintedRatioCounter>();
        auto& brush = GameObject::Create("brush");
        painter = &brush.AddComponent<DecalPainter>();
        painter->SetRadius(0.3f);
        painter->SetColor(Color::Red);
    }
    // Stamps in rows across the whole patch.
    void Sweep(float step) {
        // With a step of 0.2 no point is farther than about 0.15 units from a stamp (0.14 across,
        // 0.05 up). That is inside the brush radius of 0.3, so the stamps overlap without gaps.
        for (float z = -1.0f; z <= 1.0f; z += step)
            for (float x = -1.0f; x <= 1.0f; x += step)
                painter->PaintAt({x, 0.05f, z});
    }

    Engine engine;
    GameObject* patch = nullptr;
    Paintable* paintable = nullptr;
    PaintableTexture* texture = nullptr;
    PaintedRatioCounter* counter = nullptr;
    DecalPainter* painter = nullptr;
};

} // namespace

TEST_F(Painting, TheRatioCountsOnlyTexelsTheUvsCoverAndIsCurrentAfterEveryStamp) {
    // The patch spans u from 0 to 0.5, which is 16 of the 32 columns, over all 32 rows.
    EXPECT_EQ(counter->CoveredTexels(), 16 * 32);
    EXPECT_EQ(counter->Ratio(), 0.0f);
    painter->PaintAt({-0.5f, 0, -0.5f});
    const float one = counter->Ratio();
    EXPECT_GT(one, 0.0f);
    // A full disc of radius 0.3 has an area of 0.28 on a patch of 4, about 7 percent, well below
    // this bound.
    EXPECT_LT(one, 0.25f);
    painter->PaintAt({0.5f, 0, 0.5f});
    EXPECT_GT(counter->Ratio(), one);
    Sweep(0.2f);
    EXPECT_FLOAT_EQ(counter->Ratio(), 1.0f);
    // The right half of the texture lies outside the UVs: never painted, never counted.
    EXPECT_FALSE(texture->IsPainted(20, 10));
    EXPECT_TRUE(texture->IsPainted(5, 10));
    EXPECT_EQ(texture->GetPixel(5, 10).r, 1.0f);
}

TEST_F(Painting, AStampPaintsOnlyWithinItsRadiusAndFadesBeyondTheHardness) {
    // Texel (8, 16) sits at the patch's centre line x = 0... its centre is at u = 8.5 / 32, so x = 0.0625.
    painter->SetHardness(0.5f);
    painter->PaintAt({0.0625f, 0, 0.0f});
    EXPECT_NEAR(texture->Coverage(8, 16), 1.0f, 1e-3f);
    // About 0.25 units away: between hardness and radius, partly covered.
    const float partial = texture->Coverage(10, 16);
    EXPECT_GT(partial, 0.0f);
    EXPECT_LT(partial, 1.0f);
    // The centre of column 14 lies at x = 14.5 / 8 - 1 = 0.8125, 0.75 units from the stamp and so
    // beyond the radius of 0.3.
    EXPECT_EQ(texture->Coverage(14, 16), 0.0f);
    // A stamp farther than the radius from the surface paints nothing; so does a preview.
    EXPECT_EQ(painter->PaintAt({0, 0.5f, 0}), 0);
    // The first argument marks a preview. The point lies on the patch, so the flag alone keeps the
    // paint off.
    EXPECT_EQ(painter->HandleHitPoint(true, 0, 1, 0, {0.5f, 0, 0.5f}, glm::quat(1, 0, 0, 0)), 0);
}

TEST_F(Painting, FillClearAndHtmlFillColour) {
    Sweep(0.2f);
    ASSERT_GT(counter->Ratio(), 0.9f);
    EXPECT_TRUE(texture->SetFillColorFromHtml("#00FF00"));
    // Clear puts the fill colour back on the texture and resets the painted state with it.
    texture->Clear();
    EXPECT_EQ(counter->Ratio(), 0.0f);
    EXPECT_EQ(texture->GetPixel(3, 3).g, 1.0f);
    EXPECT_EQ(texture->GetPixel(3, 3).r, 0.0f);
    EXPECT_FALSE(texture->SetFillColorFromHtml("green-ish"));
    // A string that cannot be parsed leaves the earlier fill colour in place.
    EXPECT_EQ(texture->FillColor().g, 1.0f);
    texture->Fill(Color::Blue);
    // Texel (30, 30) lies outside the UVs, where stamps never reach; Fill covers the whole texture
    // all the same.
    EXPECT_EQ(texture->GetPixel(30, 30).b, 1.0f);
}

TEST_F(Painting, DisabledPaintablesAndOtherTargetsTakeNoPaint) {
    paintable->SetEnabled(false);
    Sweep(0.4f);
    EXPECT_EQ(counter->Ratio(), 0.0f);
    paintable->SetEnabled(true);
    // A painter aimed at another texture leaves this one alone.
    auto& other = GameObject::Create("other");
    other.AddComponent<MeshFilter>().SetMesh(Mesh::CreateGrid(2.0f, 4));
    other.AddComponent<Paintable>();
    auto& otherTexture = other.AddComponent<PaintableTexture>();
    otherTexture.SetSize(16, 16);
    auto& otherCounter = other.AddComponent<PaintedRatioCounter>();
    // Both patches lie at the origin, so the sweep passes over both and only the target decides
    // which one takes the paint.
    painter->SetTargetTexture(&otherTexture);
    Sweep(0.2f);
    EXPECT_EQ(counter->Ratio(), 0.0f);
    EXPECT_FLOAT_EQ(otherCounter.Ratio(), 1.0f);
}

TEST_F(Painting, APaintableTextureBindsToOneMaterialSlotOfTheRenderer) {
    auto& renderer = patch->AddComponent<MeshRenderer>();
    Material skin("skin"), lips("lips"), eyes("eyes");
    renderer.SetSharedMaterials({&skin, &lips, &eyes});
    // Slot 1 is the second of three materials. Texture and base colour have to end up there and
    // leave both neighbours alone.
    texture->SetSlot(1);
    texture->SetBaseColor(Color(0.0f, 0.34f, 0.06f, 1.0f));
    EXPECT_EQ(renderer.GetMaterial(1)->MainTexture(), &texture->GetTexture());
    EXPECT_FLOAT_EQ(renderer.GetMaterial(1)->GetColor().g, 0.34f);
    EXPECT_NE(renderer.GetMaterial(0)->MainTexture(), &texture->GetTexture());
    EXPECT_NE(renderer.GetMaterial(2)->MainTexture(), &texture->GetTexture());
}

TEST_F(Painting, APaintHitterPaintsAroundItsTransformEveryFrame) {
    auto& chalk = GameObject::Create("chalk");
    auto& chalkPainter = chalk.AddComponent<DecalPainter>();
    chalkPainter.SetRadius(0.2f);
    chalk.AddComponent<PaintHitter>();
    float last = 0.0f;
    for (int i = 0; i <= 10; ++i) {
        // Moves on by one brush radius per frame, so each stamp reaches fresh floor and the ratio
        // has to grow every time.
        chalk.GetTransform().SetPosition({0, 0, -1.0f + i * 0.2f});
        engine.RunFrame();
        EXPECT_GT(counter->Ratio(), last) << i;
        last = counter->Ratio();
    }
    // A strip 0.4 wide down a patch 2 wide: about a fifth.
    EXPECT_NEAR(last, 0.2f, 0.06f);
    chalk.GetComponent<PaintHitter>()->SetEnabled(false);
    // This spot is still unpainted, so a hitter that went on working would raise the ratio.
    chalk.GetTransform().SetPosition({0.8f, 0, 0.8f});
    engine.RunFrame();
    EXPECT_EQ(counter->Ratio(), last);
}

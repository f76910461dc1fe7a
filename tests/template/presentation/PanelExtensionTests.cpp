/*
 * Checks the extensions that animate a panel in and out: fade, scale, size and the mask cover. A
 * fixture puts one extension on a freshly made panel; tests then start it, step the engine's
 * frames and compare the animated value and the busy flag at chosen moments. The flags matter as
 * much as the values, because a panel's own routine waits on them before it ends. The mask cover
 * plays several overlapping tweens, so its tests walk a table of time points instead of checking a
 * single value.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "template/presentation/panels/FadePanelExtension.h"
#include "template/presentation/panels/MaskFadePanelExtension.h"
#include "template/presentation/panels/RectSizePanelExtension.h"
#include "template/presentation/panels/ScalePanelExtension.h"

using namespace panel_test;
using engine::GameObject;

namespace {

class PanelExtensions : public PanelTest {
protected:
    // A panel with one extension of kind E on its own object, set up by `configure` before it wakes.
    template <class E>
    E& MakeExtension(const std::function<void(GameObject&, E&)>& configure = {}) {
        // Filled in by the lambda, which MakePanel runs before it returns, so the pointer is set
        // by the time it is dereferenced.
        E* made = nullptr;
        MakePanel<NotingPanel>("P", [&](GameObject& go, NotingPanel&) {
            // The canvas group holds the alpha that a fade changes and that Alpha() reads back, so
            // it has to be there before the panel wakes.
            go.AddComponent<engine::CanvasGroup>();
            made = &go.AddComponent<E>();
            // The default argument is an empty std::function, and calling an empty one throws.
            if (configure) configure(go, *made);
        });
        return *made;
    }
    float Alpha(templ::BasePanelExtension& extension) { return extension.GetCanvasGroup()->Alpha(); }
};

} // namespace

// A tween made between frames takes a whole frame time at its first step.
TEST_F(PanelExtensions, FadeRunsLinearlyOverItsDurationWhileBusy) {
    auto& fade = MakeExtension<templ::FadePanelExtension>();
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
    fade.Appear(std::nullopt, std::nullopt);
    EXPECT_TRUE(fade.IsAppearing());
    // Six of fifteen steps give an alpha of 0.4. Step fourteen is still busy at 14/15, and the
    // fifteenth both reaches 1 and clears the flag.
    Frames(6);
    EXPECT_NEAR(Alpha(fade), 6.0f / 15.0f, 1e-4f);
    EXPECT_TRUE(fade.IsAppearing());
    Frames(8);
    EXPECT_TRUE(fade.IsAppearing());
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
    EXPECT_FALSE(fade.IsAppearing());
}

TEST_F(PanelExtensions, GivenTimingReplacesTheOwnSettingsForOneCall) {
    auto& fade = MakeExtension<templ::FadePanelExtension>();
    fade.Appear(2.0f, 0.5f);
    // A pause of 2 s and a fade of 0.5 s end at 2.5 s. At 1.95 s nothing has moved although the
    // flag is already set, and at 2.55 s the fade is over.
    Seconds(1.95);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
    EXPECT_TRUE(fade.IsAppearing());
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
    EXPECT_FALSE(fade.IsAppearing());

    // Zero means no pause and an instant change, seen at the next tween step.
    fade.Disappear(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
    EXPECT_TRUE(fade.IsDisappearing());
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
    EXPECT_FALSE(fade.IsDisappearing());
}

TEST_F(PanelExtensions, StartStatesOfEachKind) {
    auto& hiddenFade = MakeExtension<templ::FadePanelExtension>();
    EXPECT_FLOAT_EQ(Alpha(hiddenFade), 0.0f);
    auto& shownFade = MakeExtension<templ::FadePanelExtension>(
        [](GameObject&, templ::FadePanelExtension& e) { e.isVisibleAtStart = true; });
    EXPECT_FLOAT_EQ(Alpha(shownFade), 1.0f);

    auto& scale = MakeExtension<templ::ScalePanelExtension>();
    EXPECT_EQ(scale.GetRectTransform()->LocalScale(), glm::vec3(0.0f));

    auto& size =
        MakeExtension<templ::RectSizePanelExtension>([](GameObject& go, templ::RectSizePanelExtension& e) {
            go.GetComponent<engine::RectTransform>()->SetSizeDelta({10.0f, 20.0f});
            e.isActiveAtStart = true;
        });
    // Right after creation the object's own size still stands. The start size arrives with the
    // first frame, so code that reads it earlier gets the old one.
    EXPECT_EQ(size.GetRectTransform()->SizeDelta(), glm::vec2(10.0f, 20.0f));
    Frames(1);
    EXPECT_EQ(size.GetRectTransform()->SizeDelta(), glm::vec2(512.0f, 512.0f));
}

TEST_F(PanelExtensions, ScaleAndSizeReachTheirEndsInBothDirections) {
    // Only the scale is given an ease for disappearing; the size keeps its defaults and serves as
    // the plain linear case beside it.
    auto& scale = MakeExtension<templ::ScalePanelExtension>(
        [](GameObject&, templ::ScalePanelExtension& e) { e.disappearEase = engine::Ease::InQuad; });
    auto& size = MakeExtension<templ::RectSizePanelExtension>();
    scale.Appear(std::nullopt, std::nullopt);
    size.Appear(std::nullopt, std::nullopt);
    Seconds(0.3);
    EXPECT_EQ(scale.GetRectTransform()->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(size.GetRectTransform()->SizeDelta(), glm::vec2(512.0f));

    scale.Disappear(std::nullopt, std::nullopt);
    size.Disappear(std::nullopt, std::nullopt);
    Frames(9);
    // The disappear ease lies over the whole scale sequence and the default ease over its tween.
    const float t = 9.0f / 15.0f;
    // With t = 0.6 the inner InQuad gives 0.36 and the outer OutQuad gives 1 - 0.64 * 0.64 =
    // 0.5904, which leaves a scale of about 0.41. The size has no such easing and stands at 512 *
    // 0.4 = 204.8.
    const float eased =
        engine::EvaluateEase(engine::Ease::OutQuad, engine::EvaluateEase(engine::Ease::InQuad, t));
    EXPECT_NEAR(scale.GetRectTransform()->LocalScale().x, 1.0f - eased, 1e-3f);
    EXPECT_NEAR(size.GetRectTransform()->SizeDelta().x, 512.0f * (1.0f - t), 0.01f);
    Seconds(0.15);
    EXPECT_EQ(scale.GetRectTransform()->LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(size.GetRectTransform()->SizeDelta(), glm::vec2(0.0f));
    EXPECT_FALSE(scale.IsDisappearing());
    EXPECT_FALSE(size.IsDisappearing());
}

TEST_F(PanelExtensions, OppositeCallStopsTheRunningTweenWhereItIsAndClearsItsFlag) {
    auto& fade = MakeExtension<templ::FadePanelExtension>();
    fade.Appear(std::nullopt, std::nullopt);
    Frames(9);
    // Nine steps bring the alpha to 9/15 = 0.6, and the first step back gives 0.6 * 14/15 = 0.56.
    // The way back is spread over the full fifteen frames even though it starts from a partly
    // shown state.
    const float reached = Alpha(fade);
    fade.Disappear(std::nullopt, std::nullopt);
    EXPECT_FALSE(fade.IsAppearing());
    EXPECT_TRUE(fade.IsDisappearing());
    Frames(1);
    EXPECT_NEAR(Alpha(fade), reached * (1.0f - 1.0f / 15.0f), 1e-4f); // from where the appear stopped
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
    EXPECT_FALSE(fade.IsDisappearing());
}

TEST_F(PanelExtensions, DestroyedTargetEndsTheSequenceAndFreesThePanel) {
    NotingPanel& panel = MakePanel<NotingPanel>("P", [](GameObject& go, NotingPanel&) {
        go.AddComponent<engine::CanvasGroup>();
        go.AddComponent<templ::FadePanelExtension>();
    });
    panel.Appear();
    Frames(3);
    // The group goes away three frames into a fifteen-frame fade. The sequence has to end and
    // clear its flag, or the panel's routine would keep waiting on the extension and the panel
    // would never count as visible.
    engine::DestroyImmediate(*panel.GetCanvasGroup());
    Frames(3);
    EXPECT_FALSE(panel.Extensions().front()->IsAppearing());
    EXPECT_TRUE(panel.IsVisible());
}

TEST_F(PanelExtensions, InitializeTwiceDoesNothing) {
    auto& fade = MakeExtension<templ::FadePanelExtension>();
    // Creation has already initialised the extension and set the alpha to 0, so applying the start
    // state a second time would show as 0.7 falling back to 0.
    fade.GetCanvasGroup()->SetAlpha(0.7f);
    fade.Initialize(nullptr);
    EXPECT_FLOAT_EQ(Alpha(fade), 0.7f);
}

TEST_F(PanelExtensions, ExtensionBelowThePanelFindsItAbove) {
    NotingPanel& panel = MakePanel<NotingPanel>("P");
    GameObject& child = engine::GameObjectUi::Create("Child", &panel.GetTransform());
    auto& fade = child.AddComponent<templ::FadePanelExtension>();
    // Given no panel, the extension has to search the objects above its own.
    fade.Initialize(nullptr);
    EXPECT_EQ(fade.Panel(), &panel);
}

namespace {

// The loading cover: the extension with its loading image, coloured copy and background.
class MaskFade : public PanelExtensions {
protected:
    // The lambda runs before the extension wakes, so the images are in place when the start state
    // is applied, while mask itself is set only after MakeExtension returns.
    void SetUp() override {
        PanelExtensions::SetUp();
        mask = &MakeExtension<templ::MaskFadePanelExtension>(
            [this](GameObject& go, templ::MaskFadePanelExtension& e) {
                // Position, scales and the coloured alpha are all moved off their usual values,
                // which lets the first test tell what waking resets from what it leaves alone.
                go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({5.0f, 5.0f});
                loading = &MakeImage(go, "Loading");
                colored = &MakeImage(go, "Colored");
                background = &MakeImage(go, "Background");
                loading->GetTransform().SetLocalScale(glm::vec3(3.0f));
                colored->GetTransform().SetLocalScale(glm::vec3(3.0f));
                colored->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
                e.loadingImage = loading;
                e.coloredLoadingImage = colored;
                e.backgroundImage = background;
            });
    }
    static engine::Image& MakeImage(GameObject& parent, const std::string& name) {
        return engine::GameObjectUi::Create(name, &parent.GetTransform()).AddComponent<engine::Image>();
    }
    // Values along the timeline, seconds after the call; an absent value is not checked.
    struct Point {
        double at;
        std::optional<float> scale, coloredAlpha, backgroundAlpha;
        bool busy;
    };
    // Steps frames up to each point's time and checks the values there. Time counts from this
    // call, so it must follow Appear or Disappear with no frame in between, and the points must be
    // in rising order because the clock only moves forward. The member pointer chooses which busy
    // flag is compared.
    void Follow(const std::vector<Point>& points, bool (templ::IPanelExtension::*busy)() const) {
        const double start = engine::Time::Elapsed();
        for (const Point& p : points) {
            SCOPED_TRACE(p.at);
            // The small margin keeps rounding in the summed frame times from costing an extra
            // frame when the clock is a hair below its target.
            while (engine::Time::Elapsed() < start + p.at - 1e-6)
                Frames(1);
            if (p.scale) {
                EXPECT_NEAR(loading->GetTransform().LocalScale().x, *p.scale, 0.05f);
                EXPECT_NEAR(colored->GetTransform().LocalScale().x, *p.scale, 0.05f);
            }
            if (p.coloredAlpha) {
                EXPECT_NEAR(colored->GetColor().a, *p.coloredAlpha, 0.01f);
            }
            if (p.backgroundAlpha) {
                EXPECT_NEAR(background->GetColor().a, *p.backgroundAlpha, 0.01f);
            }
            EXPECT_EQ((mask->*busy)(), p.busy);
        }
    }

    templ::MaskFadePanelExtension* mask = nullptr;
    engine::Image* loading = nullptr;
    engine::Image* colored = nullptr;
    engine::Image* background = nullptr;
};

} // namespace

TEST_F(MaskFade, StartStateResetsScalesAndPositionButNotAlphas) {
    EXPECT_FLOAT_EQ(loading->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(colored->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(mask->GetRectTransform()->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(colored->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(mask->DisappearDelay(), 0.3f);
    EXPECT_FLOAT_EQ(mask->AppearDuration(), 0.75f);
}

TEST_F(MaskFade, DisappearFollowsItsTimelineWhateverTimingItIsGiven) {
    // A delay of five seconds would leave the cover untouched at 0.92 s, so the table can hold
    // only if both arguments are ignored.
    mask->Disappear(5.0f, 5.0f);
    // Scales grow from 0.2 s to 0.8 s, the coloured copy fades from 0.3 s to 0.55 s, the background from
    // 0.7 s to 0.9 s.
    Follow({{0.18, 1.0f, 0.5f, 1.0f, true},
            {0.57, std::nullopt, 0.0f, 1.0f, true},
            {0.68, std::nullopt, 0.0f, 1.0f, true},
            {0.82, 40.0f, 0.0f, std::nullopt, true},
            {0.88, 40.0f, 0.0f, std::nullopt, true},
            {0.92, 40.0f, 0.0f, 0.0f, false}},
           &templ::IPanelExtension::IsDisappearing);
}

TEST_F(MaskFade, AppearPlaysTheCoverBack) {
    mask->Disappear(std::nullopt, std::nullopt);
    // The disappear takes 0.9 s, so the appear starts from its end state: scales of 40 and both
    // alphas at 0.
    Seconds(1.0);
    mask->Appear(std::nullopt, std::nullopt);
    // The background is back before 0.22 s, the scales by 0.42 s, and the coloured copy comes
    // last. It ends at alpha 1, not at the 0.5 it had before the disappear.
    Follow({{0.22, std::nullopt, 0.0f, 1.0f, true},
            {0.28, std::nullopt, 0.0f, 1.0f, true},
            {0.42, 1.0f, std::nullopt, 1.0f, true},
            {0.53, 1.0f, std::nullopt, 1.0f, true},
            {0.57, 1.0f, 1.0f, 1.0f, false}},
           &templ::IPanelExtension::IsAppearing);
}

/*
 * Follows pop-in messages through their animation and checks scale, tilt, alpha and position at
 * chosen moments. Begin marks time zero, RunTo steps frames up to an offset from it, and Watch
 * notes the offset at which the pop-in begins to disappear. Random is seeded, because each
 * appearance draws the direction of the wobble. Tests that change settings use Create, then the
 * setters, then Appear; Show does the creating and appearing in one call.
 */
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/core/Random.h"
#include "engine/scene/Destroy.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "template/presentation/panels/ColoredTextFeedback.h"
#include "template/presentation/panels/EmojiFeedback.h"
#include "template/presentation/panels/FeedbackService.h"
#include "template/presentation/panels/TextFeedback.h"

using namespace panel_test;
using engine::GameObject;

namespace {

// A pop-in root with a canvas group and its animated content.
template <class T>
engine::Prefab FeedbackTemplate(const std::string& name,
                                std::function<void(GameObject& content, T&)> fill = {}) {
    // The fill function is captured by value because the template is used long after this call has
    // returned.
    return Template<T>(name, [fill](GameObject& go, T& feedback) {
        go.AddComponent<engine::CanvasGroup>();
        GameObject& content = engine::GameObjectUi::Create("Content", &go.GetTransform());
        feedback.content = content.GetComponent<engine::RectTransform>();
        // The default argument is an empty std::function, which would throw if it were called.
        if (fill) fill(content, feedback);
    });
}

class FeedbackTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        engine::Random::InitState(7);
        feedbacks = &GameObject::Create("Feedback").AddComponent<templ::FeedbackService>();
        feedbacks->feedbackTemplates = {
            FeedbackTemplate<templ::TextFeedback>("Text",
                                                  [](GameObject& content, templ::TextFeedback& f) {
                                                      f.textMesh = &engine::GameObjectUi::Create(
                                                                        "Text", &content.GetTransform())
                                                                        .AddComponent<engine::Text>();
                                                  }),
            FeedbackTemplate<templ::ColoredTextFeedback>(
                "Colored",
                [this](GameObject&, templ::ColoredTextFeedback& f) {
                    f.textMesh = outsideText; // kept outside, so it can be read after the pop-in is gone
                }),
            FeedbackTemplate<templ::EmojiFeedback>(
                "Emoji",
                [this](GameObject& content, templ::EmojiFeedback& f) {
                    f.image = &engine::GameObjectUi::Create("Image", &content.GetTransform())
                                   .AddComponent<engine::Image>();
                    f.emojiSprites = {{&heartEyes, templ::EmojiType::HeartEyes},
                                      {&party, templ::EmojiType::PartyFace}};
                }),
        };
        // Assigned after the template that uses it is listed. That works because the template's
        // lambda captures this and reads the member only when a pop-in is created.
        outsideText =
            &engine::GameObjectUi::Create("Outside", &canvas->GetTransform()).AddComponent<engine::Text>();
    }
    // Runs to this many seconds after `start`.
    void RunTo(double seconds) {
        // The small tolerance absorbs rounding in the summed frame times. Six frames of 1/60 could
        // land just below 0.1, and an extra frame would then run. A moment already passed runs no
        // frames at all.
        while (engine::Time::Elapsed() < start + seconds - 1e-6)
            Frames(1);
    }
    // Notes when the pop-in starts to disappear, in seconds after `start`.
    void Begin(templ::BaseFeedback* feedback = nullptr) {
        start = engine::Time::Elapsed();
        if (feedback) Watch(*feedback);
    }
    void Watch(templ::BaseFeedback& feedback) {
        feedback.onPreDisappear.Add([this] { disappearedAt = engine::Time::Elapsed() - start; });
    }
    // Converts the z angle to degrees. It is signed, so a tilt the other way reads as -30 and not
    // as 330.
    static float Tilt(templ::BaseFeedback& f) {
        return glm::degrees(glm::eulerAngles(f.content->LocalRotation()).z);
    }
    static float Grown(templ::BaseFeedback& f) { return f.content->LocalScale().x; }

    templ::FeedbackService* feedbacks = nullptr;
    engine::Text* outsideText = nullptr;
    engine::Sprite heartEyes{"HeartEyes", {64.0f, 64.0f}};
    engine::Sprite party{"Party", {64.0f, 64.0f}};
    double start = 0.0;
    // Stays at -1 until the event fires, so a pop-in that never disappears cannot match an
    // expected time.
    double disappearedAt = -1.0;
};

// Used as the tolerance for event times, since an event can only be noticed on a frame and may
// come up to one frame late.
constexpr double kFrame = 1.0 / 60.0;

} // namespace

TEST_F(FeedbackTest, DefaultPopInSpringsUpWobblesFliesAndFadesThenGoes) {
    // Looks ahead at the draw that Show is about to make and then restores the generator, so the
    // service gets the same number. A draw of 1 turns the starting angle of 30 into -30.
    const engine::Random::State before = engine::Random::GetState();
    const bool flipped = engine::Random::Range(0, 2) == 1;
    engine::Random::SetState(before);

    Begin();
    auto* feedback = feedbacks->Show<templ::TextFeedback>();
    ASSERT_NE(feedback, nullptr);
    // The raw pointer cannot tell that the object is gone. The Ref turns false once it has been
    // destroyed, which is checked at the end.
    engine::Ref<templ::TextFeedback> handle(feedback);
    Watch(*feedback);
    EXPECT_EQ(feedback->textMesh->GetText(), "Feedback");
    EXPECT_EQ(feedback->GetTransform().Parent(), &canvas->GetTransform()); // the panel service's canvas
    const float angle = flipped ? -30.0f : 30.0f;
    EXPECT_FLOAT_EQ(feedback->RotationAngle(), angle);
    EXPECT_FLOAT_EQ(Grown(*feedback), 0.0f);

    RunTo(0.1);
    EXPECT_GT(Grown(*feedback), 0.5f);
    // The pop-in reaches full size and its first tilt at 0.25 seconds. Five swings of 0.25 seconds
    // follow, so the angle changes sign at 0.5, 0.75, 1.0, 1.25 and 1.5, and the odd number of
    // swings ends at the opposite tilt.
    RunTo(0.25);
    EXPECT_NEAR(Grown(*feedback), 1.0f, 1e-3f);
    EXPECT_NEAR(Tilt(*feedback), angle, 0.5f);
    RunTo(0.5);
    EXPECT_NEAR(Tilt(*feedback), -angle, 0.5f); // the first swing
    // The fade and the 50-unit rise are over by now, while the swings go on unseen until 1.5 and
    // the disappearing waits for them.
    RunTo(0.76);
    EXPECT_FLOAT_EQ(feedback->GetCanvasGroup()->Alpha(), 0.0f);
    EXPECT_EQ(feedback->content->AnchoredPosition(), glm::vec2(0.0f, 50.0f));
    RunTo(1.5);
    EXPECT_NEAR(Tilt(*feedback), -angle, 0.5f); // five swings end on the far side
    Seconds(0.2);
    EXPECT_NEAR(disappearedAt, 1.5, kFrame);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(feedbacks->Feedbacks().empty());
}

TEST_F(FeedbackTest, WithoutFadeItTurnsBackAndShrinksAway) {
    // Create leaves the pop-in waiting, so the fade switch and the text can be set before Appear
    // starts the animation.
    auto* feedback = feedbacks->Create<templ::TextFeedback>();
    feedback->SetHasFadeOnDisappear(false);
    feedback->SetText("Nice");
    Begin(feedback);
    feedback->Appear();
    EXPECT_EQ(feedback->textMesh->GetText(), "Nice");
    // After the swings end at 1.5, it takes 0.125 seconds to turn upright and another 0.25 to
    // shrink: 1.5 + 0.125 + 0.25 = 1.875. Alpha and position keep their starting values because
    // neither the fade nor the flight takes place.
    RunTo(1.625);
    EXPECT_NEAR(Tilt(*feedback), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(feedback->GetCanvasGroup()->Alpha(), 1.0f);
    EXPECT_EQ(feedback->content->AnchoredPosition(), glm::vec2(0.0f));
    RunTo(1.875);
    EXPECT_NEAR(Grown(*feedback), 0.0f, 1e-3f);
    Seconds(0.2);
    EXPECT_NEAR(disappearedAt, 1.875, kFrame);
}

TEST_F(FeedbackTest, LongerDurationStartsTheSwingsLater) {
    auto* feedback = feedbacks->Create<templ::TextFeedback>();
    feedback->SetDuration(1.0f);
    feedback->SetAppearPosition({100.0f, 200.0f});
    Begin(feedback);
    feedback->Appear();
    EXPECT_EQ(feedback->GetRectTransform()->AnchoredPosition(), glm::vec2(100.0f, 200.0f));
    const float angle = feedback->RotationAngle();
    // With a duration of 1 the first tilt is reached by 0.6 seconds, and each of the five swings
    // then takes a whole second: 0.6 + 5 * 1.0 = 5.6, the expected time of disappearing.
    RunTo(0.6);
    EXPECT_NEAR(Tilt(*feedback), angle, 0.5f);
    RunTo(1.6);
    EXPECT_NEAR(Tilt(*feedback), -angle, 0.5f);
    RunTo(5.7);
    EXPECT_NEAR(disappearedAt, 5.6, kFrame);
}

TEST_F(FeedbackTest, EachAppearanceDrawsTheWobbleDirectionAgain) {
    engine::Random::InitState(11);
    std::vector<float> expected;
    float angle = 30.0f;
    for (int i = 0; i < 8; ++i) {
        // A draw of 1 flips the angle left by the previous appearance instead of choosing a side
        // afresh. Two such draws in a row give -30 and then 30 again.
        if (engine::Random::Range(0, 2) == 1) angle = -angle;
        expected.push_back(angle);
    }
    // The same seed replays the same eight draws for the service. The sequences match only if each
    // appearance takes exactly one number and nothing else draws in between.
    engine::Random::InitState(11);
    auto* feedback = feedbacks->Create<templ::TextFeedback>();
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        feedback->Appear();
        seen.push_back(feedback->RotationAngle());
        // Far too short for the animation to finish, so each later Appear starts again on a pop-in
        // that is still moving.
        Frames(3);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(FeedbackTest, EmojiShowsTheSpriteListedForItsType) {
    struct Case {
        std::optional<templ::EmojiType> type;
        engine::Sprite* sprite;
    };
    const Case cases[] = {{templ::EmojiType::HeartEyes, &heartEyes},
                          {templ::EmojiType::PartyFace, &party},
                          {std::nullopt, nullptr}}; // the default, crying face, has no sprite here
    for (const Case& c : cases) {
        auto* feedback = feedbacks->Create<templ::EmojiFeedback>();
        // Skipped for the empty case, which leaves the pop-in on its default type.
        if (c.type) feedback->SetEmoji(*c.type);
        feedback->Appear();
        EXPECT_EQ(feedback->image->GetSprite(), c.sprite);
    }
}

TEST_F(FeedbackTest, ColouredTextSpreadsAfterAppearingAndIsResetAfterwards) {
    auto* feedback = feedbacks->Create<templ::ColoredTextFeedback>();
    feedback->SetCharacterSpacing(40.0f);
    feedback->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    feedback->Appear();
    EXPECT_EQ(outsideText->GetColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The spacing must still be 0 while the pop-in is growing; the spread to 40 comes once it has
    // appeared and is complete by about a third of a second.
    Frames(2);
    EXPECT_FLOAT_EQ(outsideText->CharacterSpacing(), 0.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(outsideText->CharacterSpacing(), 40.0f);
    // About 1.83 seconds have now passed, beyond the end of the animation. The pop-in may no
    // longer be touched, so the reset is read from the text kept outside it.
    Seconds(1.5);
    EXPECT_FLOAT_EQ(outsideText->CharacterSpacing(), 0.0f);
    EXPECT_EQ(feedbacks->Get<templ::ColoredTextFeedback>(), nullptr);
}

TEST_F(FeedbackTest, PoolHooksStopTheAnimationAndPutTheDefaultsBack) {
    auto* feedback = feedbacks->Create<templ::TextFeedback>();
    feedback->SetScale(2.0f);
    feedback->SetText("Changed");
    feedback->Appear();
    Seconds(0.3);
    // Called by hand in place of the pool, in the middle of a running animation.
    feedback->OnDespawn();
    const glm::vec3 scale = feedback->content->LocalScale();
    // Longer than the whole default animation, so a tween that was still running would have
    // changed the scale from the value noted above.
    Seconds(2.0);
    EXPECT_EQ(feedback->content->LocalScale(), scale);
    EXPECT_EQ(scale, glm::vec3(0.0f));
    // The changed scale of 2 and the changed text are both back at their defaults, so the next use
    // of a pooled object does not inherit them.
    EXPECT_FLOAT_EQ(feedback->Scale(), 1.0f);
    EXPECT_EQ(feedback->Text(), "Feedback");
    EXPECT_FALSE(feedback->IsDisappearing());
}

TEST_F(FeedbackTest, HideClosesTheNewestAndAMissingTemplateIsLogged) {
    auto* older = feedbacks->Create<templ::TextFeedback>();
    auto* newer = feedbacks->Create<templ::TextFeedback>();
    // Hide picks the one created last. Neither pop-in has appeared, so hiding does not depend on
    // Appear having been called.
    feedbacks->Hide<templ::TextFeedback>();
    EXPECT_TRUE(newer->IsDisappearing());
    EXPECT_FALSE(older->IsDisappearing());

    // With no templates left, Show has nothing to build from: it returns null and logs the reason.
    feedbacks->feedbackTemplates.clear();
    EXPECT_EQ(feedbacks->Show<templ::TextFeedback>(), nullptr);
    EXPECT_TRUE(log.Contains(templ::FeedbackService::MissingTemplateText));
}

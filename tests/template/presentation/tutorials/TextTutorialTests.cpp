/*
 * Drives a text-only hint through appearing, disappearing, anchoring and text changes. The fixture
 * registers a bare template with no hand and no canvas group, so what shows on screen is the box,
 * its text and the root's scale. The tests get a hint from Make, give it text and an anchor as
 * needed, call Appear, and then advance the clock before reading the scale, position or log.
 */
#include <gtest/gtest.h>

#include "TutorialTestSupport.h"
#include "template/presentation/tutorials/TextTutorial.h"
#include "template/presentation/tutorials/TextTutorialPosition.h"

using namespace panel_test;
using templ::TextTutorial;

namespace {

class TextTutorialTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // The base SetUp has to run first because it creates the service. This assignment replaces
        // the whole template list, so Text is the one hint Make can build here.
        tutorials->handTutorialTemplates = {
            Template<TextTutorial>("Text", [](engine::GameObject& go, TextTutorial& hint) {
                engine::GameObject& box = engine::GameObject::CreateUI("TextArea", &go.GetTransform());
                hint.textArea = &box.AddComponent<engine::Image>();
                hint.textMesh =
                    &engine::GameObject::CreateUI("Text", &box.GetTransform()).AddComponent<engine::Text>();
            })};
    }
    static float Size(TextTutorial& hint) { return hint.GetRectTransform()->LocalScale().x; }
};

} // namespace

TEST_F(TextTutorialTest, PopsInWithOvershootAndPopsOutThenGoes) {
    auto& hint = Make<TextTutorial>();
    // Disappear destroys the hint, which leaves the plain reference dangling; after that only this
    // handle may be read.
    engine::Ref<TextTutorial> handle(hint);
    EXPECT_FLOAT_EQ(hint.Duration(), 0.15f);
    EXPECT_EQ(hint.TextOffset(), glm::vec2(0.0f));
    hint.SetText(std::string("Find the clue"));
    Begin();
    hint.Appear();
    EXPECT_FLOAT_EQ(Size(hint), 0.0f);
    float largest = 0.0f;
    // The peak lies between the two ends, so the scale is sampled after each frame. The 1e-6
    // margin stops a clock that rounds to just under 0.15 from running one frame too many.
    while (engine::Time::Elapsed() < start + 0.15 - 1e-6) {
        Frames(1);
        largest = std::max(largest, Size(hint));
    }
    EXPECT_GT(largest, 1.0f); // out-back overshoots
    EXPECT_FLOAT_EQ(Size(hint), 1.0f);
    EXPECT_EQ(hint.textMesh->GetText(), "Find the clue");
    EXPECT_EQ(hint.GetCanvasGroup(), nullptr); // no fade: nothing but the scale
    Seconds(0.3);

    Begin();
    hint.Disappear();
    RunTo(0.05);
    EXPECT_GT(Size(hint), 1.0f); // in-back swells first
    RunTo(0.12);
    EXPECT_LT(Size(hint), 1.0f);
    RunTo(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(TextTutorialTest, AnchorGivesThePositionAndRepositionFollowsIt) {
    auto& hint = Make<TextTutorial>();
    engine::GameObject& marker = engine::GameObject::CreateUI("Marker", &canvas->GetTransform());
    marker.AddComponent<templ::TextTutorialPosition>();
    auto* anchor = marker.GetComponent<engine::RectTransform>();
    anchor->SetLocalPosition({120.0f, 640.0f, 0.0f});

    hint.SetAnchor(nullptr);
    EXPECT_EQ(hint.AppearPositions(), std::vector<glm::vec2>{glm::vec2(0.0f)});
    hint.Reposition(); // no anchor yet: nothing
    hint.SetAnchor(anchor);
    hint.SetText(std::string("Hi"));
    hint.Appear();
    EXPECT_EQ(At(hint), glm::vec2(120.0f, 640.0f));

    anchor->SetLocalPosition({-30.0f, 10.0f, 0.0f});
    hint.Reposition();
    EXPECT_EQ(At(hint), glm::vec2(-30.0f, 10.0f));
    EXPECT_EQ(hint.AppearPositions(), std::vector<glm::vec2>{glm::vec2(-30.0f, 10.0f)});
}

TEST_F(TextTutorialTest, BlankTextIsLoggedAtEachAppearAndHidesTheBox) {
    auto& hint = Make<TextTutorial>();
    hint.SetText(std::string("   "));
    hint.Appear();
    Seconds(0.3);
    hint.Appear();
    // Two appears give two entries, so SetText itself logs nothing and the second appear is not
    // suppressed as a repeat.
    EXPECT_EQ(log.Count(TextTutorial::BlankText), 2);
    EXPECT_FALSE(hint.textArea->GetGameObject().ActiveSelf());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Size(hint), 1.0f); // still pops in
}

TEST_F(TextTutorialTest, TextChangesWhileShown) {
    auto& hint = Make<TextTutorial>();
    hint.SetText(std::string("One"));
    hint.Appear();
    Seconds(0.3);
    hint.SetText("Two", true);
    EXPECT_EQ(hint.textMesh->GetText(), "Two");
    Seconds(0.3);
    // Size reads the root; this reads the box, which must be back at full scale once the change
    // has settled.
    EXPECT_FLOAT_EQ(hint.textArea->GetTransform().LocalScale().x, 1.0f);
}

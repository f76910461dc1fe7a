/*
 * Checks the multiple-choice question panel from building to closing. A template built in code is
 * handed to the panel service, Ask creates a panel from it and initialises it with a question, a
 * parent and a list of answers, and the tests then read the box, labels and buttons. Answers write
 * their letter and frame number into the shared Calls() log when they run, so one log shows both
 * which answer fired and where it falls against the closing event. Initialising must come before
 * anything is read, as it produces the buttons and sizes the box.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "template/presentation/panels/MultiChoiceButton.h"
#include "template/presentation/panels/MultiChoicePanel.h"

using namespace panel_test;
using engine::GameObject;
using Option = templ::MultiChoicePanel::MultichoiceOption;

namespace {

// The panel as a scene would hold it: a full-screen panel with its own canvas, raycaster and fade, a
// 600-wide box in the middle and a button column inset 40 at the top and 40 at the bottom, 20 apart.
engine::Prefab MultiChoiceTemplate() {
    engine::Prefab button =
        Template<templ::MultiChoiceButton>("Answer", [](GameObject& go, templ::MultiChoiceButton& b) {
            go.GetComponent<engine::RectTransform>()->SetSizeDelta({400.0f, 164.0f});
            go.AddComponent<engine::Image>();
            b.button = &go.AddComponent<engine::Button>();
            b.label = &engine::GameObjectUi::Create("Label", &go.GetTransform()).AddComponent<engine::Text>();
        });
    // The button prefab is captured by value, so the lambda does not depend on this function's
    // local variable whenever it is run.
    return Template<templ::MultiChoicePanel>(
        "Question", [button](GameObject& go, templ::MultiChoicePanel& panel) {
            auto& rect = *go.GetComponent<engine::RectTransform>();
            rect.SetAnchorMin({0.0f, 0.0f});
            rect.SetAnchorMax({1.0f, 1.0f});
            // The offset is away from zero so that the first test can tell a real reset from a
            // panel that was flush with its parent all along.
            rect.SetOffsetMin({7.0f, 7.0f});
            go.AddComponent<engine::Canvas>();
            panel.graphicRaycaster = &go.AddComponent<engine::GraphicRaycaster>();
            go.AddComponent<engine::CanvasGroup>();
            go.AddComponent<templ::FadePanelExtension>();

            GameObject& box = engine::GameObjectUi::Create("Box", &go.GetTransform());
            box.GetComponent<engine::RectTransform>()->SetSizeDelta({600.0f, 100.0f});
            panel.popupContainer = box.GetComponent<engine::RectTransform>();
            panel.popupRT = panel.popupContainer;
            panel.label =
                &engine::GameObjectUi::Create("Label", &box.GetTransform()).AddComponent<engine::Text>();

            GameObject& column = engine::GameObjectUi::Create("Buttons", &box.GetTransform());
            auto& columnRect = *column.GetComponent<engine::RectTransform>();
            columnRect.SetAnchorMin({0.0f, 0.0f});
            columnRect.SetAnchorMax({1.0f, 1.0f});
            // These two insets are the fixed 80 in the expected box heights; the box's own
            // starting height of 100 plays no part there.
            columnRect.SetOffsetMin({0.0f, 40.0f});
            columnRect.SetOffsetMax({0.0f, -40.0f});
            auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
            layout.SetSpacing(20.0f);
            // Buttons keep their own height of 164 and are not stretched to fill the column, so a
            // box height can be summed from buttons and gaps.
            layout.SetChildControlHeight(false);
            layout.SetChildForceExpandHeight(false);
            panel.buttonContainer = &layout;
            panel.buttonPF = button;
        });
}

class MultiChoiceTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // With this one template registered, Ask can create the panel by its type alone.
        panelService->panelTemplates = {MultiChoiceTemplate()};
    }
    templ::MultiChoicePanel& Ask(const std::vector<Option>& choices) {
        auto* panel = panelService->Create<templ::MultiChoicePanel>();
        EXPECT_NE(panel, nullptr);
        panel->InitializePopup("Cause of death?", canvas->GetRectTransform(), choices);
        return *panel;
    }
    std::vector<Option> Answers(int count) {
        std::vector<Option> options;
        for (int i = 0; i < count; ++i) {
            const std::string text = std::string(1, static_cast<char>('A' + i));
            // The text is captured by copy, since the callback runs after this iteration's string
            // is gone. The frame number is read when the answer runs, not when it is built.
            options.push_back(
                {[text] { Calls().push_back(text + " " + std::to_string(engine::Time::FrameCount())); },
                 text});
        }
        return options;
    }
    static std::vector<templ::MultiChoiceButton*> Buttons(templ::MultiChoicePanel& panel) {
        return panel.buttonContainer->GetComponentsInChildren<templ::MultiChoiceButton>();
    }
};

} // namespace

TEST_F(MultiChoiceTest, SetUpFillsTheParentAndListsTheAnswersInOrder) {
    auto& panel = Ask(Answers(3));
    EXPECT_EQ(panel.label->GetText(), "Cause of death?");
    EXPECT_EQ(panel.GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(panel.GetRectTransform()->OffsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(panel.GetRectTransform()->OffsetMax(), glm::vec2(0.0f));
    std::vector<std::string> labels;
    for (auto* button : Buttons(panel))
        labels.push_back(button->Label());
    EXPECT_EQ(labels, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(panel.IsAppearing());
}

// The box counts the spacing once between each pair of neighbours and is capped at the canvas height in
// canvas units.
TEST_F(MultiChoiceTest, BoxHeightFollowsTheAnswers) {
    struct Case {
        int answers;
        float canvasScale;
        float height;
    };
    // Three answers need 80 + 40 + 492 = 612. Twelve would need 80 + 220 + 1968 = 2268 and stop at
    // 1920. Six at scale 2 would need 80 + 100 + 984 = 1164 and stop at 1920 / 2 = 960. With no
    // answers the height stays at 80: counting gaps as one less than the answers must not take 20
    // off.
    const Case cases[] = {
        {0, 1.0f, 80.0f},    {1, 1.0f, 80.0f + 164.0f}, {3, 1.0f, 80.0f + 2 * 20.0f + 3 * 164.0f},
        {12, 1.0f, 1920.0f}, {6, 2.0f, 960.0f},
    };
    // Left on, the scaler could replace the scale factor that each case sets by hand.
    canvas->GetComponent<engine::CanvasScaler>()->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        canvas->SetScaleFactor(c.canvasScale);
        canvas->UpdatePlacement();
        auto& panel = Ask(Answers(c.answers));
        EXPECT_FLOAT_EQ(panel.popupRT->SizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(panel.popupRT->SizeDelta().x, 600.0f);
        engine::DestroyImmediate(panel.GetGameObject());
    }
}

TEST_F(MultiChoiceTest, TapRunsOnlyThatAnswerThenClosesAndNoLaterTapCounts) {
    auto& panel = Ask(Answers(3));
    // The handle turns empty once the panel is destroyed, so the last checks can ask about it
    // without touching the panel.
    engine::Ref<templ::MultiChoicePanel> handle(panel);
    panel.onPreDisappear.Add(
        [] { Calls().push_back("closing " + std::to_string(engine::Time::FrameCount())); });
    Seconds(0.5);
    ASSERT_TRUE(panel.IsVisible());
    auto buttons = Buttons(panel);
    // Both centres are read while the panel is up, because the later tap needs a position after
    // the panel has begun to close.
    const glm::vec2 second = Centre(*buttons[1]->GetComponent<engine::RectTransform>());
    const glm::vec2 third = Centre(*buttons[2]->GetComponent<engine::RectTransform>());

    Tap(second);
    const std::string frame = std::to_string(engine::Time::FrameCount());
    // Both entries carry the same frame number: the answer runs first and closing starts within
    // that very frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"B " + frame, "closing " + frame}));
    EXPECT_TRUE(panel.IsDisappearing());

    EXPECT_FALSE(panel.graphicRaycaster); // gone with the frame the disappear started in
    Tap(third, 2);
    Seconds(0.5);
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(panelService->Panels().empty());
}

TEST_F(MultiChoiceTest, AnswersKeepNoRotationOfATiltedContainer) {
    engine::Prefab tilted = MultiChoiceTemplate();
    auto* panel = panelService->Create<templ::MultiChoicePanel>(tilted);
    panel->buttonContainer->GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    panel->InitializePopup("Tilted", canvas->GetRectTransform(), Answers(2));
    for (auto* button : Buttons(*panel)) {
        const glm::quat rotation = button->GetTransform().Rotation();
        // A quaternion and its negative are the same turn, so no rotation means |w| = 1. Had the
        // buttons taken on the container's 30 degrees, w would be cos 15°, about 0.966.
        EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f);
        EXPECT_EQ(button->GetTransform().LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(button->Parent(), &panel->buttonContainer->GetTransform());
    }
}

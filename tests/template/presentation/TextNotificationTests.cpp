/*
 * Checks a notice that sizes its box to its text, then appears, and closes on a touch or, if
 * asked, on a timer. Make builds the notice from a template and creates it through the panel
 * service; a test then has to call InitializeNotification before running frames, since the text is
 * measured only after layout. Recorded haptic events serve as a count of how often a close was
 * triggered.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "template/presentation/panels/TextNotification.h"

using namespace panel_test;
using engine::GameObject;

namespace {

class TextNotificationTest : public PanelTest {
protected:
    // A notice with a fade, a box carrying a canvas group and a label of a fixed size unless it fits
    // its text.
    templ::TextNotification& Make(glm::vec2 labelSize, bool fitText = false, bool autoDismiss = false) {
        engine::Prefab notice =
            Template<templ::TextNotification>("Notice", [=](GameObject& go, templ::TextNotification& n) {
                go.AddComponent<engine::CanvasGroup>();
                go.AddComponent<templ::FadePanelExtension>();
                GameObject& box = engine::GameObjectUi::Create("Box", &go.GetTransform());
                box.AddComponent<engine::CanvasGroup>();
                n.popupContainer = box.GetComponent<engine::RectTransform>();
                GameObject& label = engine::GameObjectUi::Create("Label", &box.GetTransform());
                label.GetComponent<engine::RectTransform>()->SetSizeDelta(labelSize);
                n.label = &label.AddComponent<engine::Text>();
                if (fitText) {
                    auto& fitter = label.AddComponent<engine::ContentSizeFitter>();
                    fitter.SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
                    fitter.SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
                }
                n.autoDismiss = autoDismiss;
            });
        auto* made = panelService->Create<templ::TextNotification>(notice);
        EXPECT_NE(made, nullptr);
        return *made;
    }
    engine::CanvasGroup& BoxGroup(templ::TextNotification& n) {
        return *n.popupContainer->GetComponent<engine::CanvasGroup>();
    }
    // Counts since recording began, not since the last call, so a test with several notices has to
    // compare with an earlier count.
    static int Haptics() {
        const auto& events = engine::Haptics::Recorder()->Events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const engine::HapticEvent& e) {
            return e.kind == engine::HapticEventKind::Preset && e.type == engine::HapticTypes::MediumImpact;
        }));
    }
    // The notice's template has no button, so a touch on the screen itself has to close it.
    void Touch(int finger = 3) { Tap({100.0f, 100.0f}, finger); }
};

} // namespace

TEST_F(TextNotificationTest, BoxFitsTheLaidOutTextAfterTheFrameWithPaddingAndMinimum) {
    struct Case {
        glm::vec2 label;
        glm::vec2 box;
    };
    // Each side of the box is the label's side plus 50, but at least 128: 300 + 50 gives 350,
    // while 40 + 50 gives only 90 and is raised to 128.
    const Case cases[] = {{{300.0f, 40.0f}, {350.0f, 128.0f}},
                          {{0.0f, 0.0f}, {128.0f, 128.0f}},
                          {{500.0f, 200.0f}, {550.0f, 250.0f}}};
    for (const Case& c : cases) {
        auto& notice = Make(c.label);
        notice.InitializeNotification("Evidence", canvas->GetRectTransform(), glm::vec2(10.0f, 20.0f));
        EXPECT_EQ(notice.label->GetText(), "Evidence");
        // The box stays transparent and the notice does not start appearing until the frame has
        // laid out the text, or it would be seen at the wrong size.
        EXPECT_FLOAT_EQ(BoxGroup(notice).Alpha(), 0.0f);
        EXPECT_FALSE(notice.IsAppearing());
        EXPECT_EQ(notice.popupContainer->LocalPosition(), glm::vec3(10.0f, 20.0f, 0.0f));
        Frames(1);
        EXPECT_EQ(notice.popupContainer->SizeDelta(), c.box);
        EXPECT_FLOAT_EQ(BoxGroup(notice).Alpha(), 1.0f);
        EXPECT_TRUE(notice.IsAppearing());
        engine::DestroyImmediate(notice.GetGameObject());
    }

    // A label that fits its text is measured after the layout of the frame the text was set in.
    auto& fitted = Make({0.0f, 0.0f}, true);
    const std::string text = "A much longer line of evidence, wider than the minimum box";
    fitted.InitializeNotification(text, canvas->GetRectTransform());
    Frames(1);
    const glm::vec2 measured = fitted.label->GetRectTransform().Size();
    // 78 is the minimum of 128 less the padding of 50; only a wider label lets the text, not the
    // minimum, set the box width.
    EXPECT_GT(measured.x, 78.0f);
    EXPECT_FLOAT_EQ(fitted.popupContainer->SizeDelta().x, measured.x + 50.0f);
}

TEST_F(TextNotificationTest, TouchAnywhereClosesItOnceEvenWhileItAppears) {
    auto& notice = Make({300.0f, 40.0f});
    engine::Ref<templ::TextNotification> handle(notice);
    notice.InitializeNotification("Found", canvas->GetRectTransform());
    Frames(2);
    ASSERT_TRUE(notice.IsAppearing());
    Touch();
    EXPECT_EQ(Haptics(), 1);
    EXPECT_TRUE(notice.IsDisappearing());
    // Another finger touches while the notice is already closing, and must not trigger a second
    // haptic.
    Touch(4);
    EXPECT_EQ(Haptics(), 1);
    Seconds(0.5);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(panelService->Panels().empty());
}

TEST_F(TextNotificationTest, ClosesByItselfOnlyWhenAsked) {
    struct Case {
        bool autoDismiss;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.autoDismiss);
        auto& notice = Make({300.0f, 40.0f}, false, c.autoDismiss);
        engine::Ref<templ::TextNotification> handle(notice);
        const int hapticsBefore = Haptics();
        notice.InitializeNotification("Found", canvas->GetRectTransform());
        // The timer counts from the end of the appearing, so the loop waits for that event first.
        // About four seconds later the notice closes: not yet at 3.9, closing by 4.05.
        bool shown = false;
        notice.onPostAppear.Add([&] { shown = true; });
        while (!shown)
            Frames(1);
        Seconds(3.9);
        EXPECT_FALSE(notice.IsDisappearing());
        Seconds(0.15);
        EXPECT_EQ(notice.IsDisappearing(), c.autoDismiss);
        EXPECT_EQ(Haptics() - hapticsBefore, c.autoDismiss ? 1 : 0);
        Seconds(10.0);
        EXPECT_EQ(static_cast<bool>(handle), !c.autoDismiss);
        // Only the notice without the timer is still alive here; it is removed so that it cannot
        // affect the next case.
        if (handle) engine::DestroyImmediate(notice.GetGameObject());
    }
}

TEST_F(TextNotificationTest, TouchBeforeTheTimerLeavesNothingToFireLater) {
    auto& notice = Make({300.0f, 40.0f}, false, true);
    notice.InitializeNotification("Found", canvas->GetRectTransform());
    Seconds(1.0);
    Touch();
    // Runs well past the four-second timer; had the touch not ended it, a second haptic would be
    // counted.
    Seconds(5.0);
    EXPECT_EQ(Haptics(), 1);
}

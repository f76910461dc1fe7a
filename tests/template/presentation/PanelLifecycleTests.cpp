/*
 * Checks how a panel's appear and disappear routines run: the order of hooks and events, the
 * moments at which flags change, and how nested panels and extensions are driven and waited for.
 * Panels write their steps into the shared Calls() log; tests step a known number of frames and
 * compare log and flags. The frame counts build on one another: a bare run takes two frames, extra
 * routine frames are added to that, and a parent ends one frame after its child. Further tests
 * cover calls that overlap, repeat or are cut short by deactivation or destruction.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/scene/Destroy.h"
#include "template/presentation/panels/FadePanelExtension.h"

using namespace panel_test;
using engine::GameObject;

namespace {

class PanelLifecycle : public PanelTest {
protected:
    // A panel with its own canvas and canvas group, noting its events.
    NotingPanel& MakeNotingPanel(const std::string& name = "P") {
        // Canvas and group are added before the panel wakes, so it has both from its creation on.
        return MakePanel<NotingPanel>(name, [](GameObject& go, NotingPanel& panel) {
            go.AddComponent<engine::Canvas>();
            go.AddComponent<engine::CanvasGroup>();
            panel.NoteEvents();
        });
    }
    // A panel with a fade extension of the default timing on its own object.
    NotingPanel& MakeFadingPanel(const std::string& name = "P") {
        return MakePanel<NotingPanel>(name, [](GameObject& go, NotingPanel& panel) {
            go.AddComponent<engine::Canvas>();
            go.AddComponent<engine::CanvasGroup>();
            go.AddComponent<templ::FadePanelExtension>();
            panel.NoteEvents();
        });
    }
};

} // namespace

TEST_F(PanelLifecycle, CreationInitialisesOnceAndRegisters) {
    NotingPanel& panel = MakeNotingPanel();
    EXPECT_TRUE(panel.IsInitialized());
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"P.Initialize"}));
    // The service lists the panel although it has not been shown yet; only its destruction takes
    // it off the list.
    EXPECT_EQ(panelService->Panels(), (std::vector<templ::IPanel*>{&panel}));

    engine::DestroyImmediate(panel.GetGameObject());
    EXPECT_TRUE(panelService->Panels().empty());
}

TEST_F(PanelLifecycle, AppearWithoutExtensionsEndsTwoFramesAfterTheCallInStepOrder) {
    NotingPanel& panel = MakeNotingPanel();
    // Both are switched off by hand, so the checks below prove that Appear turns them on: the
    // canvas within the call, the raycasts only at the end.
    panel.GetCanvas()->SetEnabled(false);
    panel.GetCanvasGroup()->SetBlocksRaycasts(false);
    Calls().clear();

    panel.Appear();
    EXPECT_TRUE(panel.IsAppearing());
    EXPECT_TRUE(panel.GetCanvas()->Enabled());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"P.PreAppear", "P.onPreAppear"}));

    Frames(1);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_TRUE(panel.IsAppearing());
    EXPECT_FALSE(panel.GetCanvasGroup()->BlocksRaycasts());

    // Starts as true, so the check fails if the event never fires as well as if it fires before
    // the flag is cleared. At the start of a run the hook comes before the event, at the end the
    // event comes before the hook.
    bool appearingAtPostEvent = true;
    panel.onPostAppear.Add([&] { appearingAtPostEvent = panel.IsAppearing(); });
    Frames(1);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_FALSE(panel.IsAppearing());
    EXPECT_FALSE(appearingAtPostEvent);
    EXPECT_TRUE(panel.GetCanvasGroup()->BlocksRaycasts());
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"P.PreAppear", "P.onPreAppear", "P.onPostAppear", "P.PostAppear"}));
}

TEST_F(PanelLifecycle, DisappearStopsRaycastsAtOnceAndSwitchesTheCanvasOffLast) {
    NotingPanel& panel = MakeNotingPanel();
    panel.Appear();
    Frames(2);
    ASSERT_TRUE(panel.IsVisible());
    Calls().clear();

    // Both values start at the wrong answer, so a callback that never runs fails the test.
    // Visibility has to be gone by the time of the post event, while the canvas is still on during
    // the post hook and goes off after it.
    bool visibleAtPostEvent = true;
    bool canvasOnAtPostHook = false;
    panel.onPostDisappear.Add([&] { visibleAtPostEvent = panel.IsVisible(); });
    panel.onPostDisappearHook = [&] { canvasOnAtPostHook = panel.GetCanvas()->Enabled(); };

    panel.Disappear();
    EXPECT_TRUE(panel.IsDisappearing());
    // Input stops within the call itself, but the panel counts as visible until the routine ends
    // two frames later.
    EXPECT_FALSE(panel.GetCanvasGroup()->BlocksRaycasts());
    EXPECT_TRUE(panel.IsVisible());
    Frames(1);
    EXPECT_TRUE(panel.IsVisible());
    Frames(1);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FALSE(panel.IsDisappearing());
    EXPECT_FALSE(visibleAtPostEvent);
    EXPECT_TRUE(canvasOnAtPostHook);
    EXPECT_FALSE(panel.GetCanvas()->Enabled());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"P.PreDisappear", "P.onPreDisappear", "P.onPostDisappear",
                                                 "P.PostDisappear"}));
}

TEST_F(PanelLifecycle, SecondCallInTheSameDirectionWhileRunningIsDroppedButAShownPanelAppearsAgain) {
    NotingPanel& panel = MakeNotingPanel();
    panel.Appear();
    // The repeat is dropped whole: no second PreAppear is noted and the first run still ends after
    // its two frames.
    panel.Appear(2.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"P.Initialize", "P.PreAppear", "P.onPreAppear"}));
    Frames(2);
    ASSERT_TRUE(panel.IsVisible());
    Calls().clear();

    // Only a running routine blocks a repeat. Being visible does not, so all four steps are noted
    // again.
    panel.Appear();
    Frames(2);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"P.PreAppear", "P.onPreAppear", "P.onPostAppear", "P.PostAppear"}));
}

TEST_F(PanelLifecycle, LongerProgressRoutineDelaysTheEnd) {
    NotingPanel& panel = MakeNotingPanel();
    // Two frames for a bare run and three extra make five: still hidden after four, visible after
    // one more.
    panel.extraAppearFrames = 3;
    panel.Appear();
    Frames(4);
    EXPECT_FALSE(panel.IsVisible());
    Frames(1);
    EXPECT_TRUE(panel.IsVisible());
}

TEST_F(PanelLifecycle, FadeExtensionHoldsTheRoutineUntilItsTweenEnds) {
    struct Case {
        std::optional<float> delay;
        double notYet;
        double done;
    };
    // The default fade ends between 0.2 s and 0.3 s, and a delay of 1 s moves that window to
    // between 1.2 s and 1.3 s.
    const Case cases[] = {{std::nullopt, 0.2, 0.3}, {1.0f, 1.2, 1.3}};
    for (const Case& c : cases) {
        // A trace value of -1 marks the case without a delay.
        SCOPED_TRACE(c.delay ? *c.delay : -1.0f);
        NotingPanel& panel = MakeFadingPanel();
        panel.Appear(c.delay, std::nullopt);
        Seconds(c.notYet);
        EXPECT_FALSE(panel.IsVisible());
        EXPECT_TRUE(panel.IsAppearing());
        Seconds(c.done - c.notYet);
        EXPECT_TRUE(panel.IsVisible());
        EXPECT_FLOAT_EQ(panel.GetCanvasGroup()->Alpha(), 1.0f);
        engine::DestroyImmediate(panel.GetGameObject());
    }
}

TEST_F(PanelLifecycle, TimingReachesChildrenAndExtensionsUnchanged) {
    NotingExtension* childExtension = nullptr;
    NotingPanel& child = MakePanel<NotingPanel>(
        "Child", [&](GameObject& go, NotingPanel&) { childExtension = &go.AddComponent<NotingExtension>(); });
    NotingExtension* ownExtension = nullptr;
    NotingPanel& parent = MakePanel<NotingPanel>("Parent", [&](GameObject& go, NotingPanel& panel) {
        ownExtension = &go.AddComponent<NotingExtension>();
        panel.panels.push_back(&child);
    });

    // A single argument is the duration; with two, the delay comes first. An omitted value has to
    // arrive as nullopt and not as 0, because a fade takes 0 as no pause or an instant change and
    // nullopt as its own setting.
    parent.Appear(0.5f);
    parent.Disappear(1.0f, std::nullopt);
    // No frame has been stepped, so the values must be passed on within the calls themselves, and
    // the second call must get through while the first is still running.
    for (NotingExtension* extension : {ownExtension, childExtension}) {
        EXPECT_EQ(extension->delays, (std::vector<std::optional<float>>{std::nullopt, 1.0f}));
        EXPECT_EQ(extension->durations, (std::vector<std::optional<float>>{0.5f, std::nullopt}));
    }
}

TEST_F(PanelLifecycle, ChildPanelsAreDrivenAndWaitedFor) {
    NotingPanel& child = MakePanel<NotingPanel>("Child");
    // The child needs 2 + 3 = 5 frames and the parent notices its end one frame later, so the
    // parent becomes visible on the sixth.
    child.extraAppearFrames = 3;
    NotingPanel& parent = MakePanel<NotingPanel>(
        "Parent", [&](GameObject&, NotingPanel& panel) { panel.panels.push_back(&child); });
    parent.Appear();
    EXPECT_TRUE(child.IsAppearing());
    Frames(4);
    EXPECT_FALSE(parent.IsVisible());
    Frames(1);
    EXPECT_TRUE(child.IsVisible());
    Frames(1);
    EXPECT_TRUE(parent.IsVisible());
}

TEST_F(PanelLifecycle, ExtensionOnTheObjectAndListedIsInitialisedOnceAndDrivenTwice) {
    NotingExtension* extension = nullptr;
    NotingPanel& panel = MakePanel<NotingPanel>("P", [&](GameObject& go, NotingPanel& p) {
        extension = &go.AddComponent<NotingExtension>();
        // The extension is now found both on the object and in the list, which gives two entries.
        // Initialising is guarded against the repeat, but each entry passes Appear on, so one call
        // records two delays.
        p.extensions.push_back(extension);
    });
    EXPECT_EQ(extension->initializeCount, 1);
    EXPECT_EQ(extension->Panel(), &panel);
    EXPECT_EQ(panel.Extensions().size(), 2u);
    panel.Appear();
    EXPECT_EQ(extension->delays.size(), 2u);
}

TEST_F(PanelLifecycle, ListedExtensionOnAnotherObjectForgetsItsDestroyedPanel) {
    // Living on its own object, the extension outlives the panel, so it has to let go of its
    // pointer or it would be left pointing at a destroyed panel.
    NotingExtension& extension = GameObject::Create("Ext").AddComponent<NotingExtension>();
    NotingPanel& panel =
        MakePanel<NotingPanel>("P", [&](GameObject&, NotingPanel& p) { p.extensions.push_back(&extension); });
    ASSERT_EQ(extension.Panel(), &panel);
    engine::DestroyImmediate(panel.GetGameObject());
    EXPECT_EQ(extension.Panel(), nullptr);
}

TEST_F(PanelLifecycle, CentringHappensOnceAtCreation) {
    NotingPanel& panel = MakePanel<NotingPanel>("P", [](GameObject& go, NotingPanel& p) {
        go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({100.0f, 200.0f});
        p.centerOnCamera = true;
    });
    EXPECT_EQ(panel.GetRectTransform()->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    // Moved after creation, the panel must keep its new place: centring again on Appear would undo
    // any position set in between.
    panel.GetRectTransform()->SetAnchoredPosition({30.0f, 40.0f});
    panel.Appear();
    Frames(2);
    EXPECT_EQ(panel.GetRectTransform()->AnchoredPosition(), glm::vec2(30.0f, 40.0f));
}

TEST_F(PanelLifecycle, PanelWithoutCanvasOrGroupStillRunsItsRoutines) {
    NotingPanel& panel = MakePanel<NotingPanel>("Bare");
    // With no canvas group there is nothing to switch, and the call has to pass without effect.
    panel.SetInteractible(false);
    panel.Appear();
    Frames(2);
    EXPECT_TRUE(panel.IsVisible());
    panel.Disappear();
    Frames(2);
    EXPECT_FALSE(panel.IsVisible());
}

TEST_F(PanelLifecycle, SetActiveAndSetInteractibleTouchOnlyTheirOwnState) {
    NotingPanel& panel = MakeNotingPanel();
    Calls().clear();
    panel.SetInteractible(false);
    EXPECT_FALSE(panel.GetCanvasGroup()->Interactable());
    panel.SetActive(false);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    // Called without an argument, SetActive activates. The log stays empty because activating is
    // not appearing: no hook runs and the panel remains not visible.
    panel.SetActive();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(panel.IsVisible());
}

// Overlapping calls in opposite directions end in the state of the last call, and no routine is left
// waiting on an extension whose tween was stopped.
TEST_F(PanelLifecycle, OverlappingCallsEndInTheStateOfTheLastCall) {
    struct Case {
        const char* name;
        bool withFade;
        bool firstAppears;
        int framesBetween;
        int extraFirstFrames;
    };
    // A routine with 30 extra frames takes 32, far longer than the opposite one started a frame
    // later. If it were not stopped, it would finish last and overwrite the state. Five frames
    // between the calls catch the fade a third of the way through.
    const Case cases[] = {
        {"appear then disappear, no extension", false, true, 1, 0},
        {"disappear then appear, no extension", false, false, 1, 0},
        {"appear then disappear, same frame", false, true, 0, 0},
        {"appear then disappear, fade", true, true, 5, 0},
        {"disappear then appear, fade", true, false, 5, 0},
        {"long appear outlived by the disappear", false, true, 1, 30},
        {"long disappear outlived by the appear", false, false, 1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotingPanel& panel = c.withFade ? MakeFadingPanel() : MakeNotingPanel();
        // A case that starts with a disappear needs a fully shown panel first. The extra frames
        // are set only after this so that they do not lengthen the preparation, and the log is
        // then cleared to hold nothing but the overlap.
        if (!c.firstAppears) {
            panel.Appear();
            Seconds(0.5);
            ASSERT_TRUE(panel.IsVisible());
        }
        panel.extraAppearFrames = c.firstAppears ? c.extraFirstFrames : 0;
        panel.extraDisappearFrames = c.firstAppears ? 0 : c.extraFirstFrames;
        Calls().clear();

        if (c.firstAppears)
            panel.Appear();
        else
            panel.Disappear();
        Frames(c.framesBetween);
        if (c.firstAppears)
            panel.Disappear();
        else
            panel.Appear();
        Seconds(1.0);

        // The second call decides the result, so the panel ends up shown exactly when the first
        // call was a disappear.
        const bool shown = !c.firstAppears;
        EXPECT_FALSE(panel.IsAppearing());
        EXPECT_FALSE(panel.IsDisappearing());
        EXPECT_EQ(panel.IsVisible(), shown);
        EXPECT_EQ(panel.GetCanvas()->Enabled(), shown);
        const std::string lastHook = shown ? "P.PostAppear" : "P.PostDisappear";
        EXPECT_EQ(Calls().back(), lastHook);
        const std::string otherHook = shown ? "P.PostDisappear" : "P.PostAppear";
        // The overtaken routine must not reach its closing hook at all; coming before the other
        // one would not be enough.
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), otherHook), 0);
        if (c.withFade) {
            EXPECT_FLOAT_EQ(panel.GetCanvasGroup()->Alpha(), shown ? 1.0f : 0.0f);
        }

        // Both directions still answer.
        panel.extraAppearFrames = panel.extraDisappearFrames = 0;
        // A flag left set by the stopped routine would show here, since a call in a direction that
        // still counts as running is dropped.
        if (shown)
            panel.Disappear();
        else
            panel.Appear();
        Seconds(0.5);
        EXPECT_EQ(panel.IsVisible(), !shown);
        engine::DestroyImmediate(panel.GetGameObject());
    }
}

TEST_F(PanelLifecycle, PanelDeactivatedMidRoutineCanAppearAgain) {
    NotingPanel& panel = MakeFadingPanel();
    panel.Appear();
    Frames(3);
    // Deactivating ends the routine and must clear its flag as well. Otherwise the next Appear
    // would count as a repeat in the same direction and be dropped, and the panel could never be
    // shown again.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_FALSE(panel.IsAppearing());
    panel.Appear();
    Seconds(0.5);
    EXPECT_TRUE(panel.IsVisible());
}

TEST_F(PanelLifecycle, PanelDestroyedInItsPostDisappearGoesAtTheEndOfThatFrame) {
    NotingPanel& panel = MakeNotingPanel();
    engine::Ref<NotingPanel> handle(panel);
    // Destroy takes effect at the end of the frame, unlike DestroyImmediate, so the routine that
    // calls this hook can still finish on a living panel.
    panel.onPostDisappearHook = [&panel] { engine::Destroy(panel.GetGameObject()); };
    panel.Appear();
    Frames(2);
    panel.Disappear();
    Frames(2);
    // The second of the two frames runs the hook and also completes the destruction, so the handle
    // is already empty here and the service no longer lists the panel.
    EXPECT_FALSE(handle);
    EXPECT_EQ(Calls().back(), "P.PostDisappear");
    EXPECT_TRUE(panelService->Panels().empty());
}

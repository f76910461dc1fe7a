/*
 * Shared ground for hint tests: a scene with a tutorial service, a builder for a full hand hint,
 * and small probes that read a hint's state. A derived fixture first puts templates into the
 * service's list, then Make creates a hint from it, and the probes look at its root, container or
 * images while the test advances time.
 */
#pragma once

#include <functional>
#include <string>

#include "../PanelTestSupport.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "template/presentation/tutorials/BaseHandTutorial.h"
#include "template/presentation/tutorials/TutorialService.h"

namespace panel_test {

// The panel scene with a tutorial service whose hints fall back to the panel service's canvas.
class TutorialTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(5);
        tutorials = &engine::GameObject::Create("Tutorials").AddComponent<templ::TutorialService>();
    }

    // A hint root with a transparent canvas group, a container holding the shadow and the hand, and a
    // text box whose text measures 200 × 50.
    template <class T>
    engine::Prefab HintTemplate(const std::string& name,
                                std::function<void(engine::GameObject&, T&)> fill = {}) {
        // The callback is copied into the lambda because it runs later, when the template is
        // instantiated. Capturing this gives access to handSprite, so the fixture must outlive the
        // prefab.
        return Template<T>(name, [this, fill](engine::GameObject& go, T& hint) {
            go.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
            engine::GameObject& container = engine::GameObject::CreateUI("Container", &go.GetTransform());
            hint.handContainer = container.GetComponent<engine::RectTransform>();
            hint.shadowImage = &engine::GameObject::CreateUI("Shadow", &container.GetTransform())
                                    .AddComponent<engine::Image>();
            hint.shadowImage->SetSprite(&handSprite);
            hint.handImage = &engine::GameObject::CreateUI("Hand", &container.GetTransform())
                                  .AddComponent<engine::Image>();
            hint.handImage->SetSprite(&handSprite);
            engine::GameObject& box = engine::GameObject::CreateUI("TextArea", &go.GetTransform());
            hint.textArea = &box.AddComponent<engine::Image>();
            engine::GameObject& label = engine::GameObject::CreateUI("Text", &box.GetTransform());
            label.GetComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 50.0f});
            hint.textMesh = &label.AddComponent<engine::Text>();
            // Runs last, so a test can override any part built above. Calling an empty
            // std::function would throw, hence the check.
            if (fill) fill(go, hint);
        });
    }
    template <class T>
    T& Make() {
        T* hint = tutorials->Create<T>();
        // ASSERT_NE cannot be used in a function that returns a value. A template for T must be
        // registered before this call.
        EXPECT_NE(hint, nullptr);
        return *hint;
    }
    static glm::vec2 At(templ::BaseHandTutorial& hint) { return hint.GetRectTransform()->AnchoredPosition(); }
    static glm::vec2 ContainerAt(templ::BaseHandTutorial& hint) {
        return hint.handContainer->AnchoredPosition();
    }
    static float ContainerScale(templ::BaseHandTutorial& hint) { return hint.handContainer->LocalScale().x; }
    // The image's own colour alpha, separate from the group alpha below: a hint faded through its
    // group still reads 1 here if its image is opaque.
    static float HandAlpha(templ::BaseHandTutorial& hint) { return hint.handImage->GetColor().a; }
    static float GroupAlpha(templ::BaseHandTutorial& hint) { return hint.GetCanvasGroup()->Alpha(); }
    static glm::vec2 ShadowAt(templ::BaseHandTutorial& hint) {
        return hint.shadowImage->GetRectTransform().AnchoredPosition();
    }
    // Looks up tweens keyed to the hand container, so one running on the root or the text box does
    // not count.
    static bool Animating(templ::BaseHandTutorial& hint) {
        return engine::Tweens::IsTweening(engine::TweenId(hint.handContainer.Get()));
    }

    // 100 × 200 pixels, pivot at the fingertip.
    engine::Sprite handSprite{"Hand", {100.0f, 200.0f}, {0.3f, 0.9f}};
    // Set in SetUp and owned by the scene object, not by the fixture.
    templ::TutorialService* tutorials = nullptr;
};

} // namespace panel_test

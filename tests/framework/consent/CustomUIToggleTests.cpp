#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "framework/consent/CustomUIToggle.h"

using framework::CustomUIToggle;

namespace {

class CustomUIToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& go = engine::GameObject::CreateUI("Switch");
        toggle = &go.AddComponent<engine::Toggle>();
        look = &go.AddComponent<CustomUIToggle>();
        look->background = background = &go.AddComponent<engine::Image>();
        look->midground = knob =
            &engine::GameObject::CreateUI("Knob", &go.GetTransform()).AddComponent<engine::Image>();
        look->onSprite = &on;
        look->offSprite = &off;
        look->OnValueChanged.Add([this](bool value) { raised.push_back(value); });
        engine.RunFrames(1); // the look starts and listens to the toggle
    }

    // How far the background is from the off colour toward the on colour, 0 to 1 (by its red, which
    // differs most between the two).
    float Share() const {
        const engine::Color offBG = look->offBG, onBG = look->onBG;
        return (background->GetColor().r - offBG.r) / (onBG.r - offBG.r);
    }

    engine::Engine engine;
    engine::Sprite on{"On", {16.0f, 16.0f}};
    engine::Sprite off{"Off", {16.0f, 16.0f}};
    engine::Toggle* toggle = nullptr;
    CustomUIToggle* look = nullptr;
    engine::Image* background = nullptr;
    engine::Image* knob = nullptr;
    std::vector<bool> raised;
};

TEST_F(CustomUIToggleTest, DefaultColoursAreTheEditorBytes) {
    EXPECT_EQ(engine::Color32(look->onBG), engine::Color32(234, 250, 231, 255));
    EXPECT_EQ(engine::Color32(look->offBG), engine::Color32(243, 243, 243, 255));
}

TEST_F(CustomUIToggleTest, InitializeShowsTheStateAtOnce) {
    toggle->SetIsOnWithoutNotify(false);
    look->Initialize(false);
    EXPECT_EQ(knob->GetSprite(), &off);
    EXPECT_EQ(background->GetColor(), look->offBG);
    EXPECT_TRUE(raised.empty()) << "no change of the toggle";

    look->Initialize(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(knob->GetSprite(), &on);
    EXPECT_EQ(background->GetColor(), look->onBG);
    EXPECT_EQ(raised, std::vector<bool>{true}) << "a real change goes through the change handler";
}

// A change swaps the knob at once; the background waits 0.05 s, then eases over 0.2 s (12 frames at
// 60 a second) and ends on the exact colour.
TEST_F(CustomUIToggleTest, ChangeEasesTheBackgroundAfterTheDelay) {
    struct Case {
        bool to;
        float from;
        float target;
    };
    for (const Case& c : {Case{true, 0.0f, 1.0f}, Case{false, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.to ? "on" : "off");
        toggle->SetIsOnWithoutNotify(!c.to);
        look->Initialize(!c.to);
        raised.clear();
        toggle->SetIsOn(c.to);
        EXPECT_EQ(raised, std::vector<bool>{c.to});
        EXPECT_EQ(knob->GetSprite(), c.to ? &on : &off);
        EXPECT_FLOAT_EQ(Share(), c.from);

        engine.RunFrames(2); // within the delay
        EXPECT_FLOAT_EQ(Share(), c.from);

        std::vector<float> shares;
        for (int frame = 0; frame < 16; ++frame) {
            engine.RunFrames(1);
            shares.push_back(Share());
        }
        // Moving one twelfth a frame once it has begun, never back, and ending on the target.
        int moving = 0;
        for (size_t i = 1; i < shares.size(); ++i) {
            const float step = (shares[i] - shares[i - 1]) * (c.target - c.from);
            EXPECT_GE(step, -1e-6f) << "frame " << i;
            if (step > 1e-6f) {
                ++moving;
                EXPECT_NEAR(step, 1.0f / 12.0f, 0.01f) << "frame " << i;
            }
        }
        EXPECT_GE(moving, 10);
        EXPECT_GT(std::abs(shares[3] - c.from), 0.0f) << "under way a few frames after the delay";
        EXPECT_EQ(background->GetColor(), c.to ? look->onBG : look->offBG);
    }
}

TEST_F(CustomUIToggleTest, QuickChangesRunSideBySide) {
    toggle->SetIsOnWithoutNotify(false);
    look->Initialize(false);
    toggle->SetIsOn(true);
    engine.RunFrames(6);
    toggle->SetIsOn(false); // the rise goes on while the fall waits for its delay
    engine.RunFrames(1);
    const float during = Share();
    EXPECT_GT(during, 0.0f);
    engine.RunFrames(30);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_EQ(knob->GetSprite(), &off);
    EXPECT_EQ(background->GetColor(), look->offBG) << "the later routine ends last";
}

} // namespace

/*
 * Drives a BannerBackgroundHandler through engine frames and checks whether its image is shown and
 * how tall it is. Banner state reaches it in two ways: values held by the static ZuvoFramework
 * facade, which apply when the backdrop starts, and the facade's loaded and failed events, which
 * apply afterwards. A test that needs a given starting state therefore sets the facade before it
 * creates the backdrop and runs a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/startup/BannerBackgroundHandler.h"
#include "framework/startup/ZuvoFramework.h"

using namespace framework;

namespace {

class BannerBackdropTest : public ::testing::Test {
protected:
    // The image starts at 1080 by 10, so an untouched height reads as 10 and any change of width
    // is noticed. Callers run a frame before they check the starting state.
    BannerBackgroundHandler& Make() {
        auto& go = engine::GameObjectUi::Create("BannerBackground");
        auto& image =
            engine::GameObjectUi::Create("Backdrop", &go.GetTransform()).AddComponent<engine::Image>();
        engine::GameObjectUi::EnsureRectTransform(image.GetGameObject()).SetSizeDelta({1080.0f, 10.0f});
        auto& backdrop = go.AddComponent<BannerBackgroundHandler>();
        backdrop.backgroundImage = &image;
        return backdrop;
    }
    static bool Shown(const BannerBackgroundHandler& b) {
        return b.backgroundImage->GetGameObject().ActiveSelf();
    }
    static glm::vec2 Size(const BannerBackgroundHandler& b) {
        return engine::GameObjectUi::EnsureRectTransform(b.backgroundImage->GetGameObject()).SizeDelta();
    }

    engine::Engine engine;
};

TEST_F(BannerBackdropTest, StartsFromTheFacadesBannerState) {
    struct Case {
        int width, height;
        bool loaded;
        bool shown;
        float height2;
    };
    // A screen counts as tall when its height is more than twice its width: 2170 / 1000 is 2.17,
    // 2000 / 1000 is not enough. The fifth case gives the starting 10 + 70 = 80.
    const Case cases[] = {
        {1080, 1920, true, true, 100.0f},  // 2 x 50
        {1000, 2170, true, true, 170.0f},  // tall: + 70
        {1000, 2000, true, true, 100.0f},  // exactly twice is not tall
        {1080, 1920, false, false, 10.0f}, // hidden, height untouched
        {1000, 2170, false, false, 80.0f}, // hidden, yet the tall strip is added
    };
    for (const Case& c : cases) {
        engine::Application::SetScreen(c.width, c.height, 200.0f);
        ZuvoFramework::SetIsBannerLoaded(c.loaded);
        ZuvoFramework::SetBannerHeight(50.0f);
        auto& backdrop = Make();
        engine.RunFrames(1);
        EXPECT_EQ(Shown(backdrop), c.shown) << c.width << "x" << c.height << " loaded " << c.loaded;
        EXPECT_FLOAT_EQ(Size(backdrop).y, c.height2) << c.width << "x" << c.height << " loaded " << c.loaded;
        EXPECT_FLOAT_EQ(Size(backdrop).x, 1080.0f);
    }
}

// No loaded state is set here, so the first check relies on the facade reporting no banner at the
// start.
TEST_F(BannerBackdropTest, FollowsLoadedAndFailedBannersWhileEnabled) {
    engine::Application::SetScreen(1000, 2170, 200.0f);
    auto& backdrop = Make();
    engine.RunFrames(1);
    EXPECT_FALSE(Shown(backdrop));
    ZuvoFramework::OnBannerLoaded().Invoke(50.0f);
    EXPECT_TRUE(Shown(backdrop));
    EXPECT_FLOAT_EQ(Size(backdrop).y, 170.0f);
    // 2 x 60 + 70 = 190, whatever height the earlier banner left behind.
    ZuvoFramework::OnBannerLoaded().Invoke(60.0f);
    EXPECT_FLOAT_EQ(Size(backdrop).y, 190.0f) << "set afresh, not accumulated";
    ZuvoFramework::OnBannerFailed().Invoke();
    EXPECT_FALSE(Shown(backdrop));

    // The failed banner has already hidden the image, so a backdrop still listening would show it
    // again.
    backdrop.SetEnabled(false);
    ZuvoFramework::OnBannerLoaded().Invoke(50.0f);
    EXPECT_FALSE(Shown(backdrop)) << "a disabled backdrop does not listen";
}

TEST_F(BannerBackdropTest, HideBannerHidesBackdropsAndKeepsLaterOnesHidden) {
    ZuvoFramework::SetIsBannerLoaded(true);
    ZuvoFramework::SetBannerHeight(50.0f);
    auto& first = Make();
    engine.RunFrames(1);
    ASSERT_TRUE(Shown(first));
    ZuvoFramework::HideBanner();
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(ZuvoFramework::IsBannerLoaded());
    // HideBanner also clears the loaded flag, so a backdrop created after it starts hidden
    // although it never received the call.
    auto& later = Make();
    engine.RunFrames(1);
    EXPECT_FALSE(Shown(later));
}

} // namespace

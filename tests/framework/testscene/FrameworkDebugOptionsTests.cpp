/*
 * Tests the debug options that skip ads, swap the game's scenes for a test scene and copy the push
 * token. The options belong to one container, reached through Instance(), and the tests find them
 * in DebugOptionsRegistry by full or bare name. Loading the test scene remembers the scenes that
 * were open, and unloading it opens them again and restores the active one. The tests run the
 * engine for a while after a scene or token option before they look at the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/platform/IClipboard.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/platform/SimulatedPushMessaging.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/startup/ZuvoFramework.h"
#include "framework/testscene/FrameworkDebugOptions.h"

using engine::DebugOptionsRegistry;
using engine::SceneManager;
using framework::FrameworkDebugOptions;
using framework::ZuvoFramework;

namespace {

// The names come in the order of LoadedScenes(), and the tests compare that order too, so a
// restored game must come back in its former sequence.
std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (engine::Scene* scene : SceneManager::LoadedScenes())
        names.push_back(scene->Name());
    return names;
}

// Three game scenes with one object each, and a stand-in for the test scene.
class FrameworkDebugOptionsTest : public ::testing::Test {
protected:
    FrameworkDebugOptionsTest() {
        // The builder creates an object named after its scene, such as "LevelObject", so a test
        // can see that the content was built and not just the scene listed. It captures the bare
        // pointer, which stays valid because it points to a string literal.
        for (const char* name : {"Permanent", "Game", "Level"})
            SceneManager::Register(std::string("Assets/Scenes/") + name + ".scene", [name](engine::Scene&) {
                engine::GameObject::Create(std::string(name) + "Object");
            });
        SceneManager::Register("Assets/Scenes/ZuvoTestScene.scene",
                               [](engine::Scene&) { engine::GameObject::Create("TestMenu"); });
        options = &FrameworkDebugOptions::Instance();
    }

    // Permanent replaces what was loaded and the other two are added to it. The middle scene is
    // made active, so a restore that merely activated the first or the last one would be noticed.
    // Each scene must be present as soon as LoadScene returns, since the result of GetSceneByName
    // is dereferenced at once.
    void LoadGame() {
        SceneManager::LoadScene("Permanent");
        SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
        SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
        SceneManager::SetActiveScene(*SceneManager::GetSceneByName("Game"));
    }

    // Members are built before the constructor's body runs, so the scenes and options are
    // registered with an engine already in place.
    engine::Engine engine;
    FrameworkDebugOptions* options = nullptr;
};

TEST_F(FrameworkDebugOptionsTest, TheContainerIsRegisteredOnceWithItsOptionsInOrder) {
    // Asking for the instance again must neither build a second container nor add its options
    // twice, which would show as duplicates in the list below.
    EXPECT_EQ(&FrameworkDebugOptions::Instance(), options);
    std::vector<std::string> names;
    for (const auto* option : DebugOptionsRegistry::List())
        names.push_back(option->FullName());
    EXPECT_EQ(names, (std::vector<std::string>{"Ads/IsRewardedSkipped", "Ads/IsInterstitialSkipped",
                                               "ZuvoFrameworkTest/LoadTestScene",
                                               "ZuvoFrameworkTest/UnloadTestScene",
                                               "Get InstanceId/CopyInstanceId"}));
}

TEST_F(FrameworkDebugOptionsTest, AdSwitchesStartOffAndReadAndWriteTheFacade) {
    struct Case {
        const char* option;
        bool (*read)();
        void (*write)(bool);
    };
    const std::vector<Case> cases = {
        {"IsRewardedSkipped", &ZuvoFramework::IsRewardedSkipped, &ZuvoFramework::SetIsRewardedSkipped},
        {"IsInterstitialSkipped", &ZuvoFramework::IsInterstitialSkipped,
         &ZuvoFramework::SetIsInterstitialSkipped},
    };
    // Each switch is written as an option and read through the facade, then the other way round,
    // so both sides must share one state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        EXPECT_EQ(DebugOptionsRegistry::GetText(c.option), "False");
        EXPECT_FALSE(c.read());
        ASSERT_TRUE(engine::ApplyDebugOption(c.option)); // a bare name switches it on
        EXPECT_TRUE(c.read());
        c.write(false);
        EXPECT_EQ(DebugOptionsRegistry::GetText(c.option), "False");
        // The full name works as well as the bare one, and "on" counts as true although the value
        // reads back as "True" or "False" style text.
        ASSERT_TRUE(DebugOptionsRegistry::SetText(std::string("Ads/") + c.option, "on"));
        EXPECT_TRUE(c.read());
    }
}

TEST_F(FrameworkDebugOptionsTest, TheTestSceneReplacesTheGameScenesAndUnloadingBringsEveryOneBack) {
    LoadGame();
    ASSERT_TRUE(DebugOptionsRegistry::Invoke("LoadTestScene"));
    // The scenes are checked only after some frames, which gives the exchange time to finish.
    engine.RunFrames(10);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"ZuvoTestScene"});
    EXPECT_EQ(options->PreviousScenes(), (std::vector<std::string>{"Permanent", "Game", "Level"}));

    // Asked again while it is open: the remembered scenes stay those of the game.
    ASSERT_TRUE(DebugOptionsRegistry::Invoke("LoadTestScene"));
    engine.RunFrames(10);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"ZuvoTestScene"});
    EXPECT_EQ(options->PreviousScenes(), (std::vector<std::string>{"Permanent", "Game", "Level"}));

    ASSERT_TRUE(DebugOptionsRegistry::Invoke("UnloadTestScene"));
    engine.RunFrames(10);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Permanent", "Game", "Level"}));
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    // Game was the active scene before, so more than the list of loaded scenes has to be restored.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Game");
    for (const char* object : {"PermanentObject", "GameObject", "LevelObject"})
        EXPECT_NE(engine::GameObject::Find(object), nullptr) << object;
    EXPECT_EQ(engine::GameObject::Find("TestMenu"), nullptr);
}

TEST_F(FrameworkDebugOptionsTest, UnloadingBeforeAnyLoadOnlyUnloadsTheTestScene) {
    LoadGame();
    // Opened directly and not through the option, so no scenes have been remembered that an unload
    // could bring back.
    SceneManager::LoadScene("ZuvoTestScene", engine::LoadSceneMode::Additive);
    options->UnloadTestScene();
    engine.RunFrames(10);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Permanent", "Game", "Level"}));
    // The test scene is already gone, and a second unload must leave the game's scenes as they
    // are.
    options->UnloadTestScene();
    engine.RunFrames(10);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Permanent", "Game", "Level"}));
}

TEST_F(FrameworkDebugOptionsTest, CopyInstanceIdPutsOnlyACompletedTokenOnTheClipboard) {
    auto& push = engine::Sdk::SimulatedPush();
    engine::Sdk::Clipboard().SetText("before");
    // The answers are queued and used up one per request: a failure, a cancel and then a success.
    // The first two must leave "before" on the clipboard, and only the third may replace it with
    // the token.
    push.TokenAnswers().Push(engine::SimulatedAnswer::Fail("no network"));
    push.TokenAnswers().Push(engine::SimulatedAnswer::Cancel());
    push.TokenAnswers().Push(engine::SimulatedAnswer::Succeed());
    for (const char* expected : {"before", "before"}) {
        ASSERT_TRUE(DebugOptionsRegistry::Invoke("CopyInstanceId"));
        engine.RunFor(2.0);
        EXPECT_EQ(engine::Sdk::Clipboard().GetText(), expected);
    }
    ASSERT_TRUE(DebugOptionsRegistry::Invoke("CopyInstanceId"));
    engine.RunFor(2.0);
    EXPECT_EQ(engine::Sdk::Clipboard().GetText(), engine::Sdk::Settings().pushToken);
}

} // namespace

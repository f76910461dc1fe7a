/*
 * Registers the framework's switches and buttons with the debug panel and carries out what the
 * buttons do. Loading the test scene and unloading it form a pair: the first stores the names of
 * the open scenes and of the active one, and the second reads them to bring those scenes back.
 * Both work through asynchronous scene calls, so the swap is not finished when they return.
 */
#include "framework/testscene/FrameworkDebugOptions.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/platform/IClipboard.h"
#include "engine/platform/IPushMessaging.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/SceneManager.h"
#include "framework/startup/ZuvoFramework.h"

namespace framework {

FrameworkDebugOptions::FrameworkDebugOptions() : DebugOptions("Framework") {
    // The switch states stay in ZuvoFramework, reached through a getter and a setter, with no copy
    // here.
    AddBool(
        "Ads", "IsRewardedSkipped", [] { return ZuvoFramework::IsRewardedSkipped(); },
        [](bool on) { ZuvoFramework::SetIsRewardedSkipped(on); });
    AddBool(
        "Ads", "IsInterstitialSkipped", [] { return ZuvoFramework::IsInterstitialSkipped(); },
        [](bool on) { ZuvoFramework::SetIsInterstitialSkipped(on); });
    AddButton("ZuvoFrameworkTest", "LoadTestScene", [this] { LoadTestScene(); });
    AddButton("ZuvoFrameworkTest", "UnloadTestScene", [this] { UnloadTestScene(); });
    AddButton("Get InstanceId", "CopyInstanceId", [this] { CopyInstanceId(); });
}

FrameworkDebugOptions& FrameworkDebugOptions::Instance() {
    // The registry is searched by type on each call, so an instance added earlier is found again
    // instead of being added twice.
    for (const auto& container : engine::DebugOptionsRegistry::Containers())
        if (auto* mine = dynamic_cast<FrameworkDebugOptions*>(container.get())) return *mine;
    return engine::DebugOptionsRegistry::Add<FrameworkDebugOptions>();
}

void FrameworkDebugOptions::LoadTestScene() {
    using engine::SceneManager;
    if (SceneManager::IsLoaded(TestSceneName)) {
        engine::Log::Warning(std::string(TestSceneName) + " is already loaded.");
        return;
    }
    const std::vector<engine::Scene*> loaded = SceneManager::LoadedScenes();
    // Names are kept rather than pointers, because the scenes are unloaded below and are loaded
    // anew later.
    previousScenes.clear();
    for (engine::Scene* scene : loaded)
        previousScenes.push_back(scene->Name());
    engine::Scene* active = SceneManager::GetActiveScene();
    previousActiveScene = active ? active->Name() : std::string();
    // Last loaded goes first: with "Main" and "Shop" open, "Shop" is unloaded before "Main".
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        SceneManager::UnloadSceneAsync(**it);
    SceneManager::LoadSceneAsync(TestSceneName, engine::LoadSceneMode::Additive);
}

void FrameworkDebugOptions::UnloadTestScene() {
    using engine::SceneManager;
    // Each scene is added to the others: a single load would replace every scene loaded before it.
    for (const std::string& name : previousScenes) {
        engine::AsyncOperationPtr load = SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        // The callback copies the name, since previousScenes is cleared below and the load may
        // complete after that.
        if (load && name == previousActiveScene)
            load->OnCompleted([name] {
                if (engine::Scene* scene = SceneManager::GetSceneByName(name))
                    SceneManager::SetActiveScene(*scene);
            });
    }
    // A second unload therefore loads nothing again.
    previousScenes.clear();
    if (engine::Scene* test = SceneManager::GetSceneByName(TestSceneName))
        SceneManager::UnloadSceneAsync(*test);
}

void FrameworkDebugOptions::CopyInstanceId() {
    // Taken here, on the main thread: the answer may come on another one and touches only the clipboard.
    engine::IClipboard& clipboard = engine::Sdk::Clipboard();
    engine::Sdk::PushMessaging().RequestToken([&clipboard](const engine::TokenRequestResult& result) {
        if (result.status == engine::TokenRequestStatus::Completed) clipboard.SetText(result.token);
    });
}

} // namespace framework

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "template/foundation/extensions/AdaptingEventSystemDragThreshold.h"
#include "template/foundation/extensions/AnimatorExtensions.h"
#include "template/foundation/extensions/BasePool.h"
#include "template/foundation/extensions/FileIO.h"
#include "template/foundation/extensions/KeepAcrossScenes.h"
#include "template/foundation/extensions/SceneObjectExtensions.h"

using engine::GameObject;
using namespace templ;

namespace {

class Pooled : public BasePool {
public:
    std::vector<std::string>* calls = nullptr;

protected:
    void OnSpawned() override { calls->push_back("OnSpawned"); }
    void OnDespawned() override { calls->push_back("OnDespawned"); }
};

} // namespace

TEST(SmallComponents, PoolHooksRunAroundTheCallbacks) {
    engine::Engine engine;
    std::vector<std::string> calls;
    auto& pooled = GameObject::Create("Pooled").AddComponent<Pooled>();
    pooled.calls = &calls;
    pooled.OnSpawnEvent = [&] { calls.push_back("OnSpawnEvent"); };
    pooled.OnDespawnEvent = [&] { calls.push_back("OnDespawnEvent"); };
    pooled.OnSpawn();
    pooled.OnDespawn();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"OnSpawned", "OnSpawnEvent", "OnDespawnEvent", "OnDespawned"}));
}

TEST(SmallComponents, FileHelpers) {
    engine::Engine engine;
    const std::string folder = (engine::Application::PersistentDataPath() / "files/deeper").string();
    EXPECT_FALSE(FileIO::FolderExists(folder));
    FileIO::EnsureFolderExists(folder);
    EXPECT_TRUE(FileIO::FolderExists(folder));
    const std::string file = folder + "/notes.txt";
    EXPECT_FALSE(FileIO::ReadFile(file).has_value());
    EXPECT_TRUE(FileIO::ReadAllLines(file).empty());
    FileIO::Deletefile(file);

    FileIO::WriteAllLines(file, {"one", "two"});
    EXPECT_EQ(*FileIO::ReadFile(file), "one\ntwo\n");
    EXPECT_EQ(FileIO::ReadAllLines(file), (std::vector<std::string>{"one", "two"}));
    FileIO::WriteFile(file, "caf\xc3\xa9");
    EXPECT_EQ(*FileIO::ReadFile(file), "caf\xc3\xa9");
    FileIO::Deletefile(file);
    EXPECT_FALSE(FileIO::FileExists(file));
}

TEST(SmallComponents, SceneObjectHelpers) {
    engine::Engine engine;
    auto& go = GameObject::Create("Object");
    auto& first = SceneObjectExtensions::GetOrAddComponent<Pooled>(go);
    EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Pooled>(go), &first);
    EXPECT_EQ(go.GetComponents<Pooled>().size(), 1u);

    auto& kept = GameObject::Create("Kept");
    kept.AddComponent<KeepAcrossScenes>();
    EXPECT_EQ(kept.GetScene(), &engine::SceneManager::PersistentScene());
    EXPECT_TRUE(SceneObjectExtensions::IsTemplate(kept));

    engine::SceneManager::Register("Level", [](engine::Scene&) { GameObject::Create("InLevel"); });
    engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
    EXPECT_FALSE(SceneObjectExtensions::IsTemplate(GameObject::Find("InLevel")->GetTransform()));
    EXPECT_TRUE(kept.IsAlive());
}

TEST(SmallComponents, AnimatorParametersMatchExactly) {
    engine::Engine engine;
    engine::AnimatorController controller;
    controller.AddParameter("Run", engine::AnimatorControllerParameterType::Bool);
    auto& animator = GameObject::Create("Animated").AddComponent<engine::Animator>();
    EXPECT_FALSE(AnimatorExtensions::HasParameter(animator, "Run"));
    animator.SetController(&controller);
    EXPECT_TRUE(AnimatorExtensions::HasParameter(animator, "Run"));
    EXPECT_FALSE(AnimatorExtensions::HasParameter(animator, "run"));
}

TEST(SmallComponents, DragThresholdFollowsTheScreenDensity) {
    engine::Engine engine;
    engine::LogCapture log;
    struct Case {
        float dpi;
        int pixels;
    };
    auto& adapter = GameObject::Create("EventSystem").AddComponent<AdaptingEventSystemDragThreshold>();
    EXPECT_EQ(engine::EventSystem::Current().PixelDragThreshold(), 16); // at the headless 200 dpi
    for (const Case& c : {Case{400, 32}, Case{160, 13}, Case{100, 8}, Case{125, 10}}) {
        adapter.UpdatePixelDrag(c.dpi);
        EXPECT_EQ(engine::EventSystem::Current().PixelDragThreshold(), c.pixels) << c.dpi;
    }
    adapter.SetEventSystem(nullptr);
    adapter.UpdatePixelDrag(400);
    EXPECT_EQ(engine::EventSystem::Current().PixelDragThreshold(), 10);
    EXPECT_EQ(
        log.Count(
            "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned "
            "to the script"),
        1);
}

/*
 * Exercises small helpers one by one: pool hooks, file access, component lookup and copying,
 * animator parameters and a drag threshold that follows the screen density. Each test creates its
 * own engine first, since the objects and services it uses live there. Where a component reacts as
 * soon as it becomes active, the test keeps its object inactive until the fields are set. Results
 * are read from return values, from the event system's threshold and from captured log lines.
 */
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
#include "engine/ui/EventSystemComponent.h"
#include "template/foundation/extensions/AdaptingEventSystemDragThreshold.h"
#include "template/foundation/extensions/AnimatorExtensions.h"
#include "template/foundation/extensions/BasePool.h"
#include "template/foundation/extensions/FileIO.h"
#include "template/foundation/extensions/KeepAcrossScenes.h"
#include "template/foundation/extensions/SceneObjectExtensions.h"

using engine::GameObject;
using namespace templ;

namespace {

// Records the order of the protected hooks, which OnSpawn and OnDespawn reach from the base class.
// It also serves as a component without serialised fields in the copy test.
class Pooled : public BasePool {
public:
    // Points to a vector owned by the test. It must be set before OnSpawn or OnDespawn, because
    // the hooks use it without a null check.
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
    // The events write to the same list as the hooks, so one comparison proves the nesting: the
    // hook comes first on spawning and last on despawning.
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
    // Two levels are missing here, so the parent folder has to be created as well.
    FileIO::EnsureFolderExists(folder);
    EXPECT_TRUE(FileIO::FolderExists(folder));
    const std::string file = folder + "/notes.txt";
    // A missing file is an ordinary result: no value when read whole, no lines when read by line,
    // and deleting it does nothing.
    EXPECT_FALSE(FileIO::ReadFile(file).has_value());
    EXPECT_TRUE(FileIO::ReadAllLines(file).empty());
    FileIO::Deletefile(file);

    FileIO::WriteAllLines(file, {"one", "two"});
    // The last line also gets a newline, yet reading the lines back yields two entries and no
    // empty third.
    EXPECT_EQ(*FileIO::ReadFile(file), "one\ntwo\n");
    EXPECT_EQ(FileIO::ReadAllLines(file), (std::vector<std::string>{"one", "two"}));
    // Writing replaces the earlier text, and the two-byte UTF-8 character must come back
    // unchanged.
    FileIO::WriteFile(file, "caf\xc3\xa9");
    EXPECT_EQ(*FileIO::ReadFile(file), "caf\xc3\xa9");
    FileIO::Deletefile(file);
    EXPECT_FALSE(FileIO::FileExists(file));
}

TEST(SmallComponents, SceneObjectHelpers) {
    engine::Engine engine;
    auto& go = GameObject::Create("Object");
    auto& first = SceneObjectExtensions::GetOrAddComponent<Pooled>(go);
    // The second call has to return the component of the first one; the count then rules out a
    // hidden duplicate.
    EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Pooled>(go), &first);
    EXPECT_EQ(go.GetComponents<Pooled>().size(), 1u);

    auto& kept = GameObject::Create("Kept");
    kept.AddComponent<KeepAcrossScenes>();
    // Adding the component is enough to move the object to the persistent scene, and IsTemplate
    // answers true for an object there.
    EXPECT_EQ(kept.GetScene(), &engine::SceneManager::PersistentScene());
    EXPECT_TRUE(SceneObjectExtensions::IsTemplate(kept));

    engine::SceneManager::Register("Level", [](engine::Scene&) { GameObject::Create("InLevel"); });
    // The scene's object can be found directly after this call, without running a frame.
    engine::SceneManager::LoadScene("Level", engine::LoadSceneMode::Additive);
    EXPECT_FALSE(SceneObjectExtensions::IsTemplate(GameObject::Find("InLevel")->GetTransform()));
    EXPECT_TRUE(kept.IsAlive());
}

TEST(SmallComponents, CopyComponentCopiesTheSerialisedFieldsOnly) {
    engine::Engine engine;
    auto& from = GameObject::Create("From");
    // Keeps the source from adapting the threshold with its default settings before the fields
    // below are set.
    from.SetActive(false);
    auto& eventSystem = from.AddComponent<engine::EventSystemComponent>();
    auto& source = from.AddComponent<AdaptingEventSystemDragThreshold>();
    source.SetReferenceDPI(250);
    source.SetReferencePixelDrag(20.0f);
    source.SetRunOnAwake(false);
    // A reference to another component is copied as a reference: the copy on the second object
    // still drives this event system.
    source.SetEventSystem(&eventSystem);
    auto& pooled = from.AddComponent<Pooled>(); // declares no serialised field
    pooled.OnSpawnEvent = [] {};

    auto& to = GameObject::Create("To");
    auto* copy =
        dynamic_cast<AdaptingEventSystemDragThreshold*>(SceneObjectExtensions::CopyComponent(to, source));
    ASSERT_NE(copy, nullptr);
    // The copy belongs to the target object, while its reference values of 250 dpi and 20 pixels
    // come from the source.
    EXPECT_EQ(&copy->GetGameObject(), &to);
    EXPECT_EQ(copy->GetEventSystem(), &eventSystem);
    engine::LogCapture log;
    copy->UpdatePixelDrag(500);
    EXPECT_EQ(eventSystem.PixelDragThreshold(), 40); // 500 / 250 × 20

    auto* pooledCopy = dynamic_cast<Pooled*>(SceneObjectExtensions::CopyComponent(to, pooled));
    ASSERT_NE(pooledCopy, nullptr);
    EXPECT_FALSE(pooledCopy->OnSpawnEvent); // not serialised: left at its default
}

TEST(SmallComponents, AnimatorParametersMatchExactly) {
    engine::Engine engine;
    engine::AnimatorController controller;
    controller.AddParameter("Run", engine::AnimatorControllerParameterType::Bool);
    auto& animator = GameObject::Create("Animated").AddComponent<engine::Animator>();
    // An animator without a controller has no parameters, so the answer is false and not an error.
    EXPECT_FALSE(AnimatorExtensions::HasParameter(animator, "Run"));
    animator.SetController(&controller);
    EXPECT_TRUE(AnimatorExtensions::HasParameter(animator, "Run"));
    EXPECT_FALSE(AnimatorExtensions::HasParameter(animator, "run"));
}

TEST(SmallComponents, DragThresholdFollowsTheScreenDensity) {
    engine::Engine engine;
    struct Case {
        float dpi;
        int pixels;
    };
    auto& go = GameObject::Create("EventSystem");
    auto& eventSystem = go.AddComponent<engine::EventSystemComponent>();
    // The event system must already be on the object, because the adapter looks it up and sets the
    // threshold while being added.
    auto& adapter = go.AddComponent<AdaptingEventSystemDragThreshold>();
    EXPECT_EQ(adapter.GetEventSystem(), &eventSystem);
    EXPECT_EQ(eventSystem.PixelDragThreshold(), 16); // at the headless 200 dpi
    EXPECT_EQ(engine::EventSystem::Current().PixelDragThreshold(), 16);
    // The default settings give 16 pixels at 200 dpi, or 0.08 per dpi. At 160 dpi that is 12.8,
    // which becomes 13, so the fraction is not simply cut off; a density of 0 gives 0.
    for (const Case& c : {Case{400, 32}, Case{160, 13}, Case{100, 8}, Case{125, 10}, Case{0, 0}}) {
        adapter.UpdatePixelDrag(c.dpi);
        EXPECT_EQ(engine::EventSystem::Current().PixelDragThreshold(), c.pixels) << c.dpi;
    }
}

TEST(SmallComponents, DragThresholdRefusesAReferenceDensityOfZero) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& go = GameObject::Create("EventSystem");
    // Inactive while the reference is set to zero, so that the adapter's own start already meets
    // the bad value.
    go.SetActive(false);
    go.AddComponent<engine::EventSystemComponent>().SetPixelDragThreshold(12);
    auto& adapter = go.AddComponent<AdaptingEventSystemDragThreshold>();
    adapter.SetReferenceDPI(0);
    go.SetActive(true);
    adapter.UpdatePixelDrag(400);
    EXPECT_EQ(engine::EventSystem::Current().PixelDragThreshold(), 12);
    // One line comes from the activation and one from the explicit update; both leave the
    // threshold at 12.
    EXPECT_EQ(log.Count("The reference DPI of the drag threshold must be positive"), 2);
}

TEST(SmallComponents, DragThresholdWithoutAnEventSystemOnItsObjectLogsOnceAndChangesNothing) {
    engine::Engine engine;
    engine::LogCapture log;
    // An event system elsewhere is not the one of this object.
    GameObject::Create("EventSystem").AddComponent<engine::EventSystemComponent>().SetPixelDragThreshold(12);
    // The object is active, so the lookup and its single log line happen inside this statement.
    auto& adapter = GameObject::Create("Adapter").AddComponent<AdaptingEventSystemDragThreshold>();
    EXPECT_EQ(adapter.GetEventSystem(), nullptr);
    EXPECT_EQ(engine::EventSystem::Current().PixelDragThreshold(), 12);
    EXPECT_EQ(
        log.Count(
            "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned "
            "to the script"),
        1);
}

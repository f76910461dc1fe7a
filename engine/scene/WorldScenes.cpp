// The scenes part of World: the build list, loading and unloading, the active scene.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// A builder or wake that keeps loading scenes cannot hold a frame's end forever.
constexpr int kMaxLoadsPerFrameEnd = 16;
} // namespace

void World::RegisterScene(const std::string& path, SceneManager::Builder builder) {
    for (auto& e : buildList) {
        if (e.path == path) {
            e.builder = std::move(builder);
            return;
        }
    }
    buildList.push_back({path, std::move(builder)});
}

int World::FindBuildIndex(const std::string& nameOrPath) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].path == nameOrPath) return static_cast<int>(i);
    for (size_t i = 0; i < buildList.size(); ++i)
        if (Scene::NameFromPath(buildList[i].path) == nameOrPath) return static_cast<int>(i);
    return -1;
}

std::string World::BuildPath(int index) const {
    if (index < 0 || index >= static_cast<int>(buildList.size())) return {};
    return buildList[static_cast<size_t>(index)].path;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes)
        if (s->loaded) out.push_back(s.get());
    return out;
}

bool World::SetActiveScene(Scene& scene) {
    if (!scene.loaded || &scene == persistent.get()) return false;
    if (activeScene == &scene) return true;
    Scene* previous = activeScene;
    activeScene = &scene;
    activeSceneChanged.Invoke(previous, &scene);
    return true;
}

void World::BuildScene(Scene& scene) {
    auto& entry = buildList[static_cast<size_t>(scene.BuildIndex())];
    // Objects made by the builder, and by the scene's objects as they wake, belong to this scene.
    Scene* previousTarget = creationScene;
    creationScene = &scene;
    BeginAwakeBatch();
    try {
        if (entry.builder) entry.builder(scene);
    } catch (...) {
        Log::Error("Exception while building scene " + entry.path + ": " +
                   ExceptionText(std::current_exception()));
    }
    scene.loaded = true;
    EndAwakeBatch();
    creationScene = previousTarget;
}

Scene* World::LoadNow(int buildIndex, LoadSceneMode mode) {
    auto made = std::make_unique<Scene>(buildList[static_cast<size_t>(buildIndex)].path, buildIndex);
    Scene* scene = made.get();
    scenes.push_back(std::move(made));
    if (mode == LoadSceneMode::Single) {
        // The new scene takes over as active once the old active scene's objects are gone, so the active
        // scene never reads null; objects the old ones make as they go land in the old active scene and
        // go with it.
        for (Scene* old : LoadedScenes())
            if (old != scene) UnloadNow(*old, scene);
    }
    BuildScene(*scene);
    if (mode == LoadSceneMode::Single || !activeScene) SetActiveScene(*scene);
    sceneLoaded.Invoke(*scene, mode);
    return scene;
}

void World::UnloadNow(Scene& scene, Scene* replacement) {
    if (!scene.loaded || scene.unloading) return;
    scene.unloading = true;
    // Objects made while the scene unloads (a singleton made on demand in OnDestroy) join its roots;
    // they go the same way, until none are left.
    for (int round = 0; !scene.roots.empty(); ++round) {
        if (round == kMaxReleaseRounds) {
            Log::Error("Objects kept being made in scene " + scene.Name() + " while it unloaded");
            break;
        }
        for (auto& [life, go] : Snapshot(scene.roots))
            if (IsAlive(life)) Release(*go);
    }
    while (!scene.roots.empty())
        ReleaseQuietly(*scene.roots.back());
    scene.loaded = false;
    std::unique_ptr<Scene> owned;
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        if (it->get() == &scene) {
            owned = std::move(*it);
            scenes.erase(it);
            break;
        }
    }
    if (activeScene == &scene) {
        activeScene = replacement;
        for (auto& s : scenes)
            if (!activeScene && s->loaded) activeScene = s.get();
        activeSceneChanged.Invoke(&scene, activeScene);
    }
    sceneUnloaded.Invoke(scene);
    scene.MarkDead();
    if (owned) deadScenes.push_back(std::move(owned));
}

Scene* World::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    int index = FindBuildIndex(nameOrPath);
    if (index < 0) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it is not in the build list.");
        return nullptr;
    }
    if (inFrame) {
        // The caller, and the objects around it, finish this frame first.
        queuedLoads.push_back({index, mode});
        return nullptr;
    }
    return LoadNow(index, mode);
}

void World::EndFrame() {
    for (int done = 0; !queuedLoads.empty() && done < kMaxLoadsPerFrameEnd; ++done) {
        QueuedLoad load = queuedLoads.front();
        queuedLoads.erase(queuedLoads.begin());
        LoadNow(load.buildIndex, load.mode);
    }
    inFrame = false;
}

AsyncOperationPtr World::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    int index = FindBuildIndex(nameOrPath);
    if (index < 0) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it is not in the build list.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    int frames = std::max(1, asyncLoadFrames);
    pendingLoads.push_back({op, index, mode, frames, frames, Time::FrameCount()});
    return op;
}

AsyncOperationPtr World::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || !scene->IsAlive() || !scene->loaded || scene->unloading || scene == persistent.get()) {
        op->Finish();
        return op;
    }
    for (auto& u : pendingUnloads)
        if (u.scene == scene) {
            op = u.op;
            return op;
        }
    pendingUnloads.push_back({op, scene, scene->Lifetime(), Time::FrameCount()});
    return op;
}

void World::AdvanceSceneOperations() {
    long frame = Time::FrameCount();
    if (!pendingUnloads.empty()) {
        std::vector<PendingUnload> due, later;
        for (auto& u : pendingUnloads)
            (u.frame < frame ? due : later).push_back(u);
        pendingUnloads = std::move(later);
        for (auto& u : due) {
            if (IsAlive(u.life)) UnloadNow(*u.scene);
            u.op->Finish();
        }
    }
    if (!pendingLoads.empty()) {
        std::vector<PendingLoad> current = std::move(pendingLoads);
        pendingLoads.clear();
        std::vector<PendingLoad> keep;
        for (auto& load : current) {
            if (load.frame >= frame) {
                keep.push_back(load);
                continue;
            }
            if (--load.framesLeft > 0) {
                load.op->SetProgress(0.9f * static_cast<float>(load.framesTotal - load.framesLeft) /
                                     static_cast<float>(load.framesTotal));
                keep.push_back(load);
                continue;
            }
            LoadNow(load.buildIndex, load.mode);
            load.op->Finish();
        }
        // Loads requested by the callbacks above were appended meanwhile; keep them after these.
        keep.insert(keep.end(), pendingLoads.begin(), pendingLoads.end());
        pendingLoads = std::move(keep);
    }
}

} // namespace engine

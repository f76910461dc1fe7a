/*
 * Gives the foundation tests a small game that can be started, stopped and restarted within one
 * test. The fixture holds one engine at a time, registers settings and scenes on it, and loads
 * those scenes only when a test calls StartGame. Two test services write their Initialize and
 * DeInitialize calls to a list shared by the whole process, so a test can compare the order of
 * events even across engines. The data folder is carried from one engine to the next, which is
 * what makes a restart see earlier saves.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/ExecutionOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "template/foundation/BaseService.h"
#include "template/foundation/DataService.h"
#include "template/foundation/ExecutionOrders.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/ZuvoSettings.h"

namespace foundation_test {

// What test services saw, in order, across engines.
inline std::vector<std::string>& Calls() {
    // An inline function has one static across all test sources, and it outlives every engine, so
    // SetUp has to empty it.
    static std::vector<std::string> calls;
    return calls;
}

// A service with one saved field of each type.
class ProgressService : public templ::BaseService<ProgressService> {
public:
    std::string SaveKeyPrefix() const override { return "Zuvo.ProgressService."; }
    std::vector<templ::SavedAs> SavedFields() override {
        return {{"Level", level}, {"Scale", scale}, {"Score", score}, {"Seen", seen}};
    }
    void Initialize() override {
        Calls().push_back("ProgressService.Initialize level=" + std::to_string(level));
    }
    void DeInitialize() override {
        // What the store holds at this point shows whether Save ran first.
        templ::SaveService* saves = GetSaveService();
        // The fallback -1 differs from the starting level 1, so the record tells "nothing stored"
        // from "default stored".
        const int stored = saves ? saves->Get<std::int32_t>("Zuvo.ProgressService.Level", -1) : -1;
        // Compared with this and not with null, so a different registered instance also counts as
        // "no".
        const bool registered = templ::Zuvo::GetService<ProgressService>() == this;
        Calls().push_back("ProgressService.DeInitialize stored=" + std::to_string(stored) +
                          " registered=" + (registered ? "yes" : "no"));
    }

    std::int32_t level = 1;
    float scale = 1.5f;
    double score = 0.25;
    bool seen = false;
};

// A service without saved fields.
class PlainService : public templ::BaseService<PlainService> {
public:
    // Uses the object's name, not the class name, so that two instances can be told apart, as in
    // "First.Initialize" and "Second.Initialize".
    void Initialize() override { Calls().push_back(GetGameObject().Name() + ".Initialize"); }
    void DeInitialize() override { Calls().push_back(GetGameObject().Name() + ".DeInitialize"); }
};

// One engine after another on the same data folder: a restart of the game.
class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        templ::RegisterExecutionOrders();
        engine::ExecutionOrder::Set<ProgressService>(templ::kServiceExecutionOrder);
        StartEngine();
    }
    void TearDown() override {
        // The fault is set through a static call and not on the engine, so it is cleared here to
        // keep it out of the next test.
        engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::None);
        engineInstance.reset();
    }

    // A new engine on the same data folder, with the settings and scenes registered again.
    void StartEngine() {
        // The new engine is built before the assignment releases the old one. Restart therefore
        // resets the pointer first, so that two engines never overlap.
        engineInstance = std::make_unique<engine::Engine>();
        // An empty path marks the first start, which adopts the engine's own folder. Later starts
        // put that folder back, so Save.dat is found again.
        if (dataPath.empty())
            dataPath = engine::Application::PersistentDataPath();
        else
            engine::Application::SetPersistentDataPath(dataPath);
        // Both options are read at each start, so a test that changes them must call Restart for
        // the change to count.
        if (registerSettings) {
            auto settings = std::make_unique<templ::ZuvoSettings>();
            settings->SetSaveFormat(saveFormat);
            engine::Resources::Register<templ::ZuvoSettings>("ZuvoSettings", std::move(settings));
        }
        engine::SceneManager::Register("Permanent", [](engine::Scene&) {
            engine::GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
            engine::GameObject::Create("SaveService").AddComponent<templ::SaveService>();
        });
        engine::SceneManager::Register("Game", [](engine::Scene&) {
            engine::GameObject::Create("DataService").AddComponent<templ::DataService>();
            engine::GameObject::Create("ProgressService").AddComponent<ProgressService>();
        });
    }
    void Restart() {
        engineInstance.reset();
        StartEngine();
    }
    // The game as it starts: the observer, the permanent scene, then the game scene.
    void StartGame() {
        templ::SaveService::CreateObserver();
        engine::SceneManager::LoadScene("Permanent", engine::LoadSceneMode::Additive);
        engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
    }

    engine::Engine& Eng() { return *engineInstance; }
    std::filesystem::path SaveFile() const { return dataPath / "Save.dat"; }
    static std::string ReadBytes(const std::filesystem::path& path) {
        auto bytes = engine::AtomicFile::Read(path);
        // A failed read and an empty file both give an empty string; check SaveFile for existence
        // to tell them apart.
        return bytes ? *bytes : std::string();
    }

    template <class T>
    static T& Service() {
        T* found = templ::Zuvo::GetService<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // Declared before the engine because members are destroyed in reverse order: the capture
    // outlives the engine.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engineInstance;
    std::filesystem::path dataPath;
    templ::SaveFormat saveFormat = templ::SaveFormat::JSON;
    bool registerSettings = true;
};

} // namespace foundation_test

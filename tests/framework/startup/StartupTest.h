#pragma once

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/OutsideCalls.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ProgressEvent.h"
#include "framework/startup/ZuvoLog.h"
#include "framework/startup/ZuvoMainScene.h"

namespace framework::testing {

// One progression record as the router logged it, with the game time and frame it was sent at.
struct Record {
    std::string status;
    std::string name;
    std::string statusValue;
    double time;
    long frame;

    std::string Text() const { return status + " " + name; }
};

// The logger's level is process-wide and a handler sets it from its settings; this puts it back.
class KeepLogLevel {
public:
    KeepLogLevel() : level(ZuvoLog::GetLogLevel()) {}
    ~KeepLogLevel() { ZuvoLog::SetLogLevel(level); }
    KeepLogLevel(const KeepLogLevel&) = delete;
    KeepLogLevel& operator=(const KeepLogLevel&) = delete;

private:
    ZuvoLogLevel level;
};

// A fresh engine with the boot scene and a small game scene registered, recording every progression
// record, progress increment and scene load the start-up sends. The settings resource can be edited
// before Boot().
class StartupRun {
public:
    static constexpr const char* GameScene = "MainScene";

    StartupRun() {
        engine::OutsideCalls::SetFileEnabled(false);
        shipped = MakeShippedFrameworkSettings();
        engine::SceneManager::Register(std::string("Assets/Scenes/") + ZuvoMainScene::Name + ".scene",
                                       &ZuvoMainScene::Build);
        engine::SceneManager::Register(std::string("Assets/Scenes/") + GameScene + ".scene",
                                       [this](engine::Scene& scene) {
                                           engine::GameObject::Create("Main");
                                           if (gameSceneBuilder) gameSceneBuilder(scene);
                                       });
        records = ZuvoLog::OnLog().Subscribe([this](const std::string& tag, const std::string& message) {
            static const std::regex form(
                R"(# Progression # Status: (\w+)  -- StatusValue: (\S*)\s+-- progression01: (\S+) .*)");
            std::smatch m;
            if (tag == ZuvoAnalytics::Tag && std::regex_match(message, m, form))
                sent.push_back({m[1], m[3], m[2], engine::Time::Elapsed(), engine::Time::FrameCount()});
        });
        increments = ProgressEvent::AddListener([this](float p) { progress.push_back(p); });
        loads = ProgressEvent::AddListener(
            ProgressEvent::SceneProgress([this](const engine::AsyncOperationPtr&) { ++sceneOperations; }));
    }

    // Registers the (edited) settings and opens the boot scene as the game does before its first frame.
    void Boot() {
        engine::Resources::Register(ZuvoFrameworkSettings::ResourceName,
                                    std::make_unique<ZuvoFrameworkSettings>(shipped));
        engine::SceneManager::LoadScene(ZuvoMainScene::Name);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& r : sent)
            out.push_back(r.Text());
        return out;
    }
    const Record* Find(const std::string& text) const {
        for (const auto& r : sent)
            if (r.Text() == text) return &r;
        return nullptr;
    }

    KeepLogLevel keepLogLevel;
    engine::Engine engine;
    engine::LogCapture log;
    ZuvoFrameworkSettings shipped;
    std::function<void(engine::Scene&)> gameSceneBuilder;
    std::vector<Record> sent;
    std::vector<float> progress;
    int sceneOperations = 0;

private:
    engine::Subscription records;
    engine::Subscription increments;
    engine::Subscription loads;
};

inline const std::vector<std::string> FullRecordOrder = {
    "Start remotefetch", "Complete remotefetch", "Start tracking", "Complete tracking", "Start adsinit",
    "Complete adsinit",  "Start gdpr",           "Complete gdpr",  "Start sceneload",   "Complete sceneload"};

} // namespace framework::testing

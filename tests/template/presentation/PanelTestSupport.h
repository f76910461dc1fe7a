#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempFolder.h"
#include "template/foundation/ExecutionOrders.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/ZuvoSettings.h"
#include "template/presentation/panels/BasePanel.h"
#include "template/presentation/panels/BasePanelExtension.h"
#include "template/presentation/panels/FadePanelExtension.h"
#include "template/presentation/panels/PanelService.h"

namespace panel_test {

// What the test panels and extensions saw, in order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A panel that notes its hooks and events; its progress routines can be made longer.
class NotingPanel : public templ::BasePanel {
public:
    int extraAppearFrames = 0;
    int extraDisappearFrames = 0;
    std::function<void()> onPostDisappearHook;

    void Initialize() override { Note("Initialize"); }
    void PreAppear() override { Note("PreAppear"); }
    void PostAppear() override { Note("PostAppear"); }
    void PreDisappear() override { Note("PreDisappear"); }
    void PostDisappear() override {
        Note("PostDisappear");
        if (onPostDisappearHook) onPostDisappearHook();
    }
    engine::Routine CRAppearProgress() override {
        co_await BasePanel::CRAppearProgress();
        for (int i = 0; i < extraAppearFrames; ++i)
            co_await engine::NextFrame{};
    }
    engine::Routine CRDisappearProgress() override {
        co_await BasePanel::CRDisappearProgress();
        for (int i = 0; i < extraDisappearFrames; ++i)
            co_await engine::NextFrame{};
    }

    void Note(const std::string& what) { Calls().push_back(GetGameObject().Name() + "." + what); }
    // Notes the four events under the panel's name.
    void NoteEvents() {
        onPreAppear.Add(*this, [this] { Note("onPreAppear"); });
        onPostAppear.Add(*this, [this] { Note("onPostAppear"); });
        onPreDisappear.Add(*this, [this] { Note("onPreDisappear"); });
        onPostDisappear.Add(*this, [this] { Note("onPostDisappear"); });
    }
};

class OtherPanel : public templ::BasePanel {};
class DerivedNotingPanel : public NotingPanel {};

// An extension that notes the timing it is given and stays busy for a number of frames.
class NotingExtension : public templ::BasePanelExtension {
public:
    int busyFrames = 0;
    std::vector<std::optional<float>> delays;
    std::vector<std::optional<float>> durations;
    int initializeCount = 0;

    void Appear(std::optional<float> delay, std::optional<float> duration) override {
        delays.push_back(delay);
        durations.push_back(duration);
        Calls().push_back(GetGameObject().Name() + ".ext.Appear");
    }
    void Disappear(std::optional<float> delay, std::optional<float> duration) override {
        delays.push_back(delay);
        durations.push_back(duration);
        Calls().push_back(GetGameObject().Name() + ".ext.Disappear");
    }

protected:
    void ApplyStartState() override { ++initializeCount; }
};

// A template whose root is a T made by `fill` (which may add extensions and children).
template <class T>
engine::Prefab Template(const std::string& name, std::function<void(engine::GameObject&, T&)> fill = {}) {
    return engine::Prefab::Make<T>(name, [fill](engine::GameObject& go) -> T& {
        engine::GameObjectUi::EnsureRectTransform(go);
        T& made = go.AddComponent<T>();
        if (fill) fill(go, made);
        return made;
    });
}

// A popup with its own canvas, a fade and a full-screen background button.
template <class T>
engine::Prefab PopupTemplate(const std::string& name) {
    return Template<T>(name, [](engine::GameObject& go, T& popup) {
        go.AddComponent<engine::Canvas>();
        go.AddComponent<engine::GraphicRaycaster>();
        go.AddComponent<engine::CanvasGroup>();
        go.AddComponent<templ::FadePanelExtension>();
        engine::GameObject& background = engine::GameObjectUi::Create("Background", &go.GetTransform());
        auto& rect = *background.GetComponent<engine::RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        popup.background = &background.AddComponent<engine::Image>();
        popup.backgroundButton = &background.AddComponent<engine::Button>();
    });
}

// An engine with the locator, a save service and a panel service on an overlay canvas of the headless
// 1080×1920 screen.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        templ::RegisterExecutionOrders();
        engineInstance = std::make_unique<engine::Engine>();
        engine::Application::SetPersistentDataPath(dataFolder.path);
        engine::Resources::Register<templ::ZuvoSettings>("ZuvoSettings",
                                                         std::make_unique<templ::ZuvoSettings>());
        engine::GameObject::Create("Zuvo").AddComponent<templ::Zuvo>();
        engine::GameObject::Create("SaveService").AddComponent<templ::SaveService>();
        engine::GameObject& root = engine::GameObjectUi::Create("Canvas");
        root.AddComponent<engine::CanvasScaler>();
        canvas = &root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::GraphicRaycaster>();
        panelService = &root.AddComponent<templ::PanelService>();
    }
    void TearDown() override { engineInstance.reset(); }

    engine::Engine& Eng() { return *engineInstance; }
    void Frames(int count) { Eng().RunFrames(count); }
    void Seconds(double seconds) { Eng().RunFor(seconds); }

    // A panel made the way a scene builds one: its components and scene data first, then it wakes.
    template <class T = NotingPanel>
    T& MakePanel(const std::string& name, const std::function<void(engine::GameObject&, T&)>& setUp = {},
                 engine::Transform* parent = nullptr) {
        engine::GameObject& go =
            engine::GameObjectUi::Create(name, parent ? parent : &canvas->GetTransform());
        go.SetActive(false);
        T& panel = go.AddComponent<T>();
        if (setUp) setUp(go, panel);
        go.SetActive(true);
        return panel;
    }
    // Notes the time that RunTo counts from.
    void Begin() { start = engine::Time::Elapsed(); }
    // Runs until this many seconds after the last Begin.
    void RunTo(double seconds) {
        while (engine::Time::Elapsed() < start + seconds - 1e-6)
            Frames(1);
    }
    // A touch down and up at a screen point, a frame each.
    void Tap(glm::vec2 at, int finger = 1) {
        engine::Input::InjectTouch(finger, engine::TouchPhase::Began, at);
        Frames(1);
        engine::Input::InjectTouch(finger, engine::TouchPhase::Ended, at);
        Frames(1);
    }
    // The centre of a rectangle on the screen (overlay canvases use screen pixels as world units).
    static glm::vec2 Centre(const engine::RectTransform& rect) {
        auto corners = rect.GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    engine::testing::TempFolder dataFolder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engineInstance;
    engine::Canvas* canvas = nullptr;
    templ::PanelService* panelService = nullptr;
    double start = 0.0;
};

} // namespace panel_test

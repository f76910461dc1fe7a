#pragma once

#include <string>

#include "AudioTestSupport.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/DataService.h"
#include "template/presentation/audio/SoundType.h"

namespace panel_test {

// The audio scene with every button sound registered, and buttons made on the canvas to be tapped.
class ButtonTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        using C = templ::SoundType::Common;
        for (const char* name : {C::ButtonDown, C::ButtonUp, C::ButtonTap, C::ButtonInactive,
                                 C::ButtonEnabled, C::ButtonDisabled})
            MakeSound(name, 0.3f);
    }

    // A button object with a picture that takes the touch, then the components `setUp` adds.
    template <class T>
    T& MakeButton(const std::string& name, glm::vec2 at = {540.0f, 960.0f}) {
        engine::GameObject& go = engine::GameObject::CreateUI(name, &canvas->GetTransform());
        auto& rect = *go.GetComponent<engine::RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetSizeDelta({200.0f, 100.0f});
        rect.SetAnchoredPosition(at);
        go.AddComponent<engine::Image>();
        go.AddComponent<engine::Button>();
        return go.AddComponent<T>();
    }
    void TapOn(engine::Component& button) { Tap(Centre(*button.GetComponent<engine::RectTransform>())); }
    bool Playing(const std::string& name) {
        templ::SoundComponent* sound = sounds->Get(name);
        return sound && sound->AudioSource()->IsPlaying();
    }
    static std::vector<engine::HapticTypes> Haptics() { return engine::Haptics::Recorder()->PlayedPresets(); }
    static void ClearHaptics() { engine::Haptics::Recorder()->Clear(); }
};

} // namespace panel_test

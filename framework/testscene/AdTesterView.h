#pragma once

#include <limits>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace framework {

// What an ad tester shows on its network row's button, and its load-time measurement (unscaled seconds).
struct AdTesterView {
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> button;
    float loadTime = std::numeric_limits<float>::infinity();
    float startLoading = 0.0f;
    bool isLoadedTest = false;

    // The clock starts; the label reads "Loading" and the button waits.
    void StartLoading();
    // Measures, colours the button, shows "LOAD TIME: " and returns the time with five decimals.
    std::string Loaded(const engine::Color& colour);
    // The button is free again, labelled with the ad kind.
    void Failed(const std::string& label);
    void SetColour(const engine::Color& colour);
};

} // namespace framework

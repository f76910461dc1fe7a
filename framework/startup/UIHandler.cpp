/*
 * Prepares the loading screen and reports when it has been up long enough. Start applies the
 * settings to the images, switches both logo elements off and starts CRLoadingView, which fades
 * the loading group in, waits and then sets the state to Loading. That state is kept per engine
 * and not per component, so State can be asked without a UIHandler at hand.
 */
#include "framework/startup/UIHandler.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

// The loading screen's state lives with the engine, so a new engine starts at the logo again.
struct LoadingScreenState : engine::EngineSubsystem {
    UIHandler::UIState state = UIHandler::UIState::ShowingLogo;
};

} // namespace

UIHandler::UIState UIHandler::State() {
    return engine::Engine::Current().Get<LoadingScreenState>().state;
}

void UIHandler::SetState(UIState state) {
    engine::Engine::Current().Get<LoadingScreenState>().state = state;
}

void UIHandler::Construct(ZuvoFrameworkSettings& settings) {
    frameworkSettings = &settings;
}

void UIHandler::Start() {
    // Without settings the colours and sprites stay as they were set up, and the loading view
    // still runs, so the Loading state is still reached.
    if (frameworkSettings) {
        if (backgroundImage) backgroundImage->SetColor(frameworkSettings->LoadingScreenBackground());
        SetElement(zuvoElement, frameworkSettings->LogoSprite.Get());
        SetElement(companyElement, frameworkSettings->CompanySprite.Get());
    }
    // The logo view stays off (the settings never ask to show the logo); the sprites are set all the same.
    for (ViewElement* element : {&zuvoElement, &companyElement})
        if (element->root) element->root->SetActive(false);
    StartCoroutine(CRLoadingView());
}

void UIHandler::SetElement(ViewElement& element, engine::Sprite* sprite) {
    if (!element.root) return;
    // A missing sprite hides the element and leaves its image untouched.
    if (!sprite) {
        element.root->SetActive(false);
        return;
    }
    element.root->SetActive(true);
    if (element.image) element.image->SetSprite(sprite);
}

engine::Routine UIHandler::CRLoadingView() {
    if (logoGroup) logoGroup->SetAlpha(0.0f);
    if (loadingGroup) loadingGroup->SetAlpha(0.0f);
    // The intro replaces the default animation, so the animator and its placeholder image are
    // disabled only when an intro template is set.
    if (frameworkSettings && frameworkSettings->IntroTemplate) {
        frameworkSettings->IntroTemplate.Instantiate(introCanvasRoot.Get());
        if (loadingAnimator) loadingAnimator->SetEnabled(false);
        if (loadingImagePlaceholder) loadingImagePlaceholder->SetEnabled(false);
    }
    float t = 0.0f;
    while (t <= FadeDuration) {
        // The factor 4 is one over the 0.25 s fade: t = 0.125 gives an alpha of 0.5. Changing
        // FadeDuration means changing it too.
        if (loadingGroup) loadingGroup->SetAlpha(std::min(1.0f, engine::Mathf::Lerp(0.0f, 1.0f, 4.0f * t)));
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (loadingGroup) loadingGroup->SetAlpha(1.0f);
    // The state changes only after this wait, about 1.75 s after the fade began.
    co_await engine::WaitForSeconds{LoadingDelay};
    SetState(UIState::Loading);
}

} // namespace framework

#pragma once

#include "engine/core/Object.h"
#include "engine/di/InjectableBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
class Animator;
}

namespace framework {

class ZuvoFrameworkSettings;

// The boot loading screen: sets its background and logos from the settings, optionally puts the intro
// object in place of the default loading animation, fades the loading view in over 0.25 s and 1.5 s
// later reports through State that the view is up. The start-up waits for that report.
class UIHandler : public engine::InjectableBehaviour<UIHandler> {
public:
    enum class UIState { ShowingLogo = 0, Loading = 1 };

    struct ViewElement {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> image;
    };

    static constexpr float FadeDuration = 0.25f;
    static constexpr float LoadingDelay = 1.5f;

    // ShowingLogo until the first loading view of this engine is up; never goes back.
    static UIState State();

    void Construct(ZuvoFrameworkSettings& frameworkSettings);

    void Start() override;

    // Intro
    engine::Ref<engine::Transform> introCanvasRoot;
    // View
    engine::Ref<engine::Image> backgroundImage;
    // Canvases
    engine::Ref<engine::CanvasGroup> logoGroup;
    engine::Ref<engine::CanvasGroup> loadingGroup;
    // Loading Animation
    engine::Ref<engine::Image> loadingImagePlaceholder;
    engine::Ref<engine::Animator> loadingAnimator;
    // View Elements
    ViewElement zuvoElement;
    ViewElement companyElement;

private:
    engine::Routine CRLoadingView();
    static void SetElement(ViewElement& element, engine::Sprite* sprite);
    static void SetState(UIState state);

    engine::Ref<ZuvoFrameworkSettings> frameworkSettings;
};

} // namespace framework

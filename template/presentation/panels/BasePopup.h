#pragma once

#include "engine/core/Object.h"
#include "template/presentation/panels/BasePanel.h"
#include "template/presentation/panels/IPopup.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace templ {

// The base of every popup: a tap on its background closes it, and it destroys itself 0.1 s after it has
// disappeared. Popups are made per use and never reused.
class BasePopup : public BasePanel, public IPopup {
public:
    static constexpr double DestroyDelay = 0.1;

    // Scene data; no behaviour depends on the background image, and the button is optional.
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> backgroundButton;

protected:
    void Initialize() override;
    void PostDisappear() override;
    virtual void OnBackgroundTap();
};

} // namespace templ

#pragma once

#include "engine/ui/PointerEventData.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/buttons/BaseToggleButton.h"

namespace templ {

// A switch of one player setting kept by service S: it shows the service's value from its first frame
// on, and a click inverts the setting (with its effects) before the toggle's own click, so the sound and
// the look follow the new value. Without the service it acts as a plain toggle.
template <class S, bool (S::*Get)() const, void (S::*Set)(bool)>
class SettingToggleButton : public BaseToggleButton {
public:
    bool ToggleState() const override {
        if (S* service = Zuvo::GetService<S>()) return (service->*Get)();
        return BaseToggleButton::ToggleState();
    }
    void Start() override { Initialize(ToggleState()); }
    void OnPointerClick(engine::PointerEventData& eventData) override {
        if (S* service = Zuvo::GetService<S>()) (service->*Set)(!(service->*Get)());
        BaseToggleButton::OnPointerClick(eventData);
    }
};

} // namespace templ

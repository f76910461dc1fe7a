#pragma once

#include "engine/scene/Behaviour.h"

namespace templ {

// In the editor, makes the safe-area fitter simulate an iPhone X on tall screens; on a device it removes
// itself.
class SafeAreaEditorSimulation : public engine::Behaviour {
public:
    // Height over width above 2.
    static bool IsIPhoneX();

    void Awake() override;
};

} // namespace templ

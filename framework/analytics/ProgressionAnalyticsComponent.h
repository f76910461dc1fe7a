#pragma once

#include "engine/platform/IProgressionAnalytics.h"
#include "engine/scene/Behaviour.h"

namespace framework {

// The progression-analytics SDK's scene object: activates the SDK when it wakes and hands it out, so
// the start-up can register its keys and switch its logs.
class ProgressionAnalyticsComponent : public engine::Behaviour {
public:
    void Awake() override;

    engine::IProgressionAnalytics& Sdk() const;
};

} // namespace framework

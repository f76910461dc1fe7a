#pragma once

#include "template/presentation/tutorials/BaseHandTutorial.h"

namespace templ {

// Press and release, then a hop to a random candidate and again. Restart fades the hand in before the
// press and out after the release.
class TapHandTutorial : public BaseHandTutorial {
public:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst = true) override;
};

} // namespace templ

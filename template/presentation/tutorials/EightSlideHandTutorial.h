#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "template/presentation/tutorials/BaseHandTutorial.h"

namespace templ {

// Traces a figure eight with the looping clip of the animation player on the hint (or its children):
// one figure eight per Duration seconds. The player stands still until the hint has faded in.
class EightSlideHandTutorial : public BaseHandTutorial {
public:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst = true) override;
    engine::Animator* GetAnimator();

private:
    engine::Ref<engine::Animator> _animator;
};

} // namespace templ

#pragma once

#include <string_view>

namespace engine {
class Animator;
}

namespace templ {

class AnimatorExtensions {
public:
    // True when the animator's controller has a parameter of exactly this name (case-sensitive).
    static bool HasParameter(const engine::Animator& animator, std::string_view paramName);
};

} // namespace templ

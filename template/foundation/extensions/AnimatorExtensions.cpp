/*
 * Looks a parameter name up by linear scan, stopping at the first match; an empty list gives
 * false.
 */
#include "template/foundation/extensions/AnimatorExtensions.h"

#include "engine/anim/Animator.h"

namespace templ {

bool AnimatorExtensions::HasParameter(const engine::Animator& animator, std::string_view paramName) {
    for (const auto& parameter : animator.Parameters())
        if (parameter.name == paramName) return true;
    return false;
}

} // namespace templ

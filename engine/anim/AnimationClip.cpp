/*
 * Adds curves to a clip or swaps them in place, so a replaced curve keeps its position in the
 * list. Both setters search linearly.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {

// BlendShape never matches here because no shape name is given to compare, so such a call appends.
void AnimationClip::SetCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    for (auto& c : curves)
        if (c.path == path && c.property == property && property != ClipProperty::BlendShape) {
            c.curve = std::move(curve);
            return;
        }
    curves.push_back({std::move(path), property, {}, std::move(curve)});
}

void AnimationClip::SetBlendShapeCurve(std::string path, std::string shape, AnimationCurve curve) {
    for (auto& c : curves)
        if (c.path == path && c.property == ClipProperty::BlendShape && c.blendShape == shape) {
            c.curve = std::move(curve);
            return;
        }
    curves.push_back({std::move(path), ClipProperty::BlendShape, std::move(shape), std::move(curve)});
}

} // namespace engine

/*
 * Builds and searches the data an Animator runs: layers holding states and transitions, plus a
 * shared parameter list. The Add functions append an entry and return a reference to it, so the
 * caller can go on filling it in. States and parameters are stored with the hash of their name,
 * made by Animator::StringToHash, which lets lookups by name and by hash reach the same entry.
 * Transitions and default states are kept as plain names.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

float AnimatorState::Length() const {
    AnimationClip* c = clip.Get();
    return c ? c->Length() : 0.0f;
}

// A state without a clip counts as not looping.
bool AnimatorState::IsLooping() const {
    AnimationClip* c = clip.Get();
    return c && c->IsLooping();
}

// With duplicate names the state added first is returned; null when none matches.
const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorControllerLayer::FindState(int hash) const {
    for (auto& s : states)
        if (s.nameHash == hash) return &s;
    return nullptr;
}

// The first layer must exist from the start, since the other Add functions use layer 0 by default.
AnimatorController::AnimatorController(std::string name) : NamedObject(std::move(name)) {
    AddLayer("Base Layer", 1.0f);
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
    layers.emplace_back();
    layers.back().name = std::move(name);
    layers.back().defaultWeight = std::clamp(defaultWeight, 0.0f, 1.0f);
    return layers.back();
}

// Layer() uses at(), so an index with no layer throws before anything is added.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip* clip, int layer) {
    AnimatorControllerLayer& l = Layer(layer);
    AnimatorState state;
    // Hash first: the next line moves the name away.
    state.nameHash = Animator::StringToHash(name);
    state.name = std::move(name);
    state.clip = clip;
    if (l.defaultState.empty()) l.defaultState = state.name;
    l.states.push_back(std::move(state));
    return l.states.back();
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop, int layer) {
    // The name is copied here because the state still needs it. The clip sits behind a unique_ptr,
    // so its address holds when ownClips grows.
    ownClips.push_back(std::make_unique<AnimationClip>(name, length, loop));
    return AddState(std::move(name), ownClips.back().get(), layer);
}

void AnimatorController::SetDefaultState(std::string name, int layer) {
    // The name is not looked up, so it may be set before its state is added; AddState then leaves
    // it alone.
    Layer(layer).defaultState = std::move(name);
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
    AnimatorControllerLayer& l = Layer(layer);
    l.transitions.emplace_back();
    l.transitions.back().from = std::move(from);
    l.transitions.back().to = std::move(to);
    return l.transitions.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) {
    // An empty from name marks the transition as any-state.
    return AddTransition("", std::move(to), layer);
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name,
                                                              AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.nameHash = Animator::StringToHash(name);
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return parameters.back();
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

// States using clips A, B, A give A, B; states without a clip are skipped.
std::vector<AnimationClip*> AnimatorController::AnimationClips() const {
    std::vector<AnimationClip*> out;
    for (auto& l : layers)
        for (auto& s : l.states)
            if (AnimationClip* c = s.clip.Get(); c && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
    return out;
}

} // namespace engine

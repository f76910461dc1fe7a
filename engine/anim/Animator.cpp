/*
 * Runs a controller's layers as state machines and writes the sampled clips onto transforms and
 * blend shapes. Awake registers the animator with a per-engine system, whose frame hook calls
 * Step: each layer advances its time and may change state, and ApplyPose then writes the result.
 * The runtime lists of layers and values match the controller's layers and parameters by index.
 * They are filled on demand, even from const methods, so code must bring them up to date before
 * indexing them. Parameter setters only store a value; transitions read it at the next step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PhaseHook.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Steps every live animator once per frame in the routines phase, in the order they woke.
struct AnimatorSystem : EngineSubsystem {
    AnimatorSystem() : hook(FramePhase::Routines, [this] { Step(); }) {}

    void Step() {
        // Nothing unregisters an animator explicitly; references to dead ones are dropped here
        // before the pass.
        std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
        float dt = Time::DeltaTime();
        float unscaled = Time::UnscaledDeltaTime();
        long frame = Time::FrameCount();
        // The count is taken up front, so an animator that wakes during the pass is first stepped
        // next frame. Indexing also survives the reallocation such an addition can cause, which an
        // iterator would not.
        size_t n = animators.size();
        for (size_t i = 0; i < n; ++i) {
            Animator* a = animators[i].Get();
            if (a && a->IsActiveAndEnabled() && !a->IsDestroyPending()) a->Step(dt, unscaled, frame);
        }
    }

    PhaseHook hook;
    std::vector<Ref<Animator>> animators;
};

// Without an engine there is no frame count to ask for, so states entered then are stamped with
// frame 0.
long CurrentFrame() {
    return Engine::Exists() ? Time::FrameCount() : 0;
}

} // namespace

// This is 32-bit FNV-1a. The unsigned product wraps by definition, and reading bytes as unsigned
// char keeps those above 127 from being sign-extended. The result may be negative as an int.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Awake() {
    Engine::Current().Get<AnimatorSystem>().animators.emplace_back(*this);
}

void Animator::SetController(AnimatorController* value) {
    controller = value;
    Rebind();
}

// Starts over completely: current states, layer weights, parameter values and pending triggers are
// all lost, even when the same controller is assigned again.
void Animator::Rebind() {
    layers.clear();
    values.clear();
    if (!controller) return;
    StartNewLayers();
    AddNewValues();
}

// Begins at the first index not yet started, so running layers keep their state and time. With two
// layers running and a third added to the controller, only index 2 is created.
void Animator::StartNewLayers() const {
    auto& defs = controller->Layers();
    for (size_t i = layers.size(); i < defs.size(); ++i) {
        LayerState l;
        l.weight = i == 0 ? 1.0f : defs[i].defaultWeight;
        // An unknown default state leaves the layer with a null state; Step and ApplyPose pass
        // over it until something is played there.
        Enter(l, defs[i].FindState(defs[i].defaultState), 0.0);
        layers.push_back(l);
    }
}

// Grows the list in the same way as the layers, keeping values already set. Each value carries all
// three defaults, and the parameter's type decides which field is used.
void Animator::AddNewValues() const {
    auto& params = controller->Parameters();
    for (size_t i = values.size(); i < params.size(); ++i)
        values.push_back(Value{params[i].defaultFloat, params[i].defaultInt, params[i].defaultBool});
}

void Animator::Enter(LayerState& layer, const AnimatorState* state, double normalizedTime) const {
    layer.state = state;
    layer.normalizedTime = std::max(0.0, normalizedTime);
    // Step advances time only in frames after this one, so a new state is shown at its entry time
    // first. Entered in frame 10, it starts moving in frame 11.
    layer.enteredFrame = CurrentFrame();
}

// Callers that index the layers go through this first; besides the null check it guarantees that
// the list covers every layer of the controller.
bool Animator::Ready(const char* what) const {
    if (controller) {
        // Layers added to the controller after it was assigned: start them now.
        StartNewLayers();
        return true;
    }
    Log::Warning(std::string("Animator.") + what + ": the animator has no controller", this);
    return false;
}

// ---------------------------------------------------------------- playing states

void Animator::PlayIn(int layer, const AnimatorState* state, float normalizedTime) {
    LayerState& l = layers[static_cast<size_t>(layer)];
    // Without an explicit time, a state already playing simply goes on and another starts at 0. An
    // explicit time re-enters even the current state. NaN needs its own test because it compares
    // equal to nothing, itself included.
    if (normalizedTime == kKeepTime || std::isnan(normalizedTime)) {
        if (l.state == state) return;
        Enter(l, state, 0.0);
    } else {
        Enter(l, state, normalizedTime);
    }
}

// A negative layer searches all layers in order and plays only the first match; otherwise just
// that layer is tried, and an index out of range finds nothing. Needs a controller and started
// layers, which Ready provides.
template <class Key>
bool Animator::PlayFound(const Key& state, int layer, float normalizedTime) {
    auto& defs = controller->Layers();
    for (int i = 0; i < static_cast<int>(defs.size()); ++i) {
        if (layer >= 0 && i != layer) continue;
        if (const AnimatorState* s = defs[static_cast<size_t>(i)].FindState(state)) {
            PlayIn(i, s, normalizedTime);
            return true;
        }
    }
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!Ready("Play")) return;
    // An empty name stands for the layer's current state, with a negative layer meaning the first.
    // Given a time this seeks within the state; without one it changes nothing.
    if (stateName.empty()) {
        int index = layer < 0 ? 0 : layer;
        if (index >= static_cast<int>(layers.size()) || !layers[static_cast<size_t>(index)].state) return;
        PlayIn(index, layers[static_cast<size_t>(index)].state, normalizedTime);
        return;
    }
    if (!PlayFound(stateName, layer, normalizedTime))
        Log::Warning("Animator.Play: there is no state '" + std::string(stateName) + "'", this);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!Ready("Play")) return;
    if (!PlayFound(stateHash, layer, normalizedTime))
        Log::Warning("Animator.Play: there is no state with hash " + std::to_string(stateHash), this);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    info.speedMultiplier = speed;
    // Layers are not started here, so one just added to the controller reports the defaults plus
    // the speed multiplier until a step or another call starts it.
    if (!controller || layer < 0 || layer >= static_cast<int>(layers.size())) return info;
    const LayerState& l = layers[static_cast<size_t>(layer)];
    if (!l.state) return info;
    info.name = l.state->name;
    info.shortNameHash = l.state->nameHash;
    // Not wrapped for loops: 2.25 means two full passes and a quarter of the third.
    info.normalizedTime = static_cast<float>(l.normalizedTime);
    info.length = l.state->Length();
    info.speed = l.state->speed;
    info.loop = l.state->IsLooping();
    return info;
}

// ---------------------------------------------------------------- parameters

int Animator::IndexOf(std::string_view name) const {
    AnimatorController* c = controller.Get();
    // A missing controller and an unknown name both give -1; ParamAt tells them apart for its
    // warning.
    return c ? c->FindParameter(name) : -1;
}

int Animator::IndexOf(int hash) const {
    AnimatorController* c = controller.Get();
    return c ? c->FindParameter(hash) : -1;
}

Animator::Value* Animator::Param(std::string_view name, AnimatorControllerParameterType type) const {
    return ParamAt(IndexOf(name), type, name, true);
}

Animator::Value* Animator::Param(int hash, AnimatorControllerParameterType type) const {
    // append, not "#" + ...: GCC 12 warns -Wrestrict falsely on the literal-plus-temporary form.
    return ParamAt(IndexOf(hash), type, std::string("#").append(std::to_string(hash)), true);
}

// The pointer leads into the values list and is good only until that list grows or is cleared, so
// callers use it at once. Null means no controller, a bad index or a type mismatch.
Animator::Value* Animator::ParamAt(int index, AnimatorControllerParameterType type, std::string_view name,
                                   bool warn) const {
    if (!controller) {
        if (warn) Log::Warning("Animator: the animator has no controller", this);
        return nullptr;
    }
    auto& params = controller->Parameters();
    if (index < 0 || index >= static_cast<int>(params.size())) {
        if (warn) Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist", this);
        return nullptr;
    }
    // Parameters added to the controller after it was assigned start at their defaults.
    AddNewValues();
    // Types must match exactly: SetBool on a trigger, or SetFloat on an integer, changes nothing
    // and warns.
    if (params[static_cast<size_t>(index)].type != type) {
        if (warn) Log::Warning("Animator: parameter '" + std::string(name) + "' is of another type", this);
        return nullptr;
    }
    return &values[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Param(name, AnimatorControllerParameterType::Bool)) v->b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Value* v = Param(hash, AnimatorControllerParameterType::Bool)) v->b = value;
}
// The getters fall back to false or zero when the lookup fails, so a result alone does not prove
// that the parameter exists.
bool Animator::GetBool(std::string_view name) const {
    Value* v = Param(name, AnimatorControllerParameterType::Bool);
    return v && v->b;
}
bool Animator::GetBool(int hash) const {
    Value* v = Param(hash, AnimatorControllerParameterType::Bool);
    return v && v->b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Param(name, AnimatorControllerParameterType::Float)) v->f = value;
}
void Animator::SetFloat(int hash, float value) {
    if (Value* v = Param(hash, AnimatorControllerParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    Value* v = Param(name, AnimatorControllerParameterType::Float);
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(int hash) const {
    Value* v = Param(hash, AnimatorControllerParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Param(name, AnimatorControllerParameterType::Int)) v->i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Value* v = Param(hash, AnimatorControllerParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    Value* v = Param(name, AnimatorControllerParameterType::Int);
    return v ? v->i : 0;
}
int Animator::GetInteger(int hash) const {
    Value* v = Param(hash, AnimatorControllerParameterType::Int);
    return v ? v->i : 0;
}

// A trigger shares the bool field with Bool parameters. It stays set across frames until a
// transition that names it fires, or until it is reset.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Param(name, AnimatorControllerParameterType::Trigger)) v->b = true;
}
void Animator::SetTrigger(int hash) {
    if (Value* v = Param(hash, AnimatorControllerParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Param(name, AnimatorControllerParameterType::Trigger)) v->b = false;
}
void Animator::ResetTrigger(int hash) {
    if (Value* v = Param(hash, AnimatorControllerParameterType::Trigger)) v->b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    // Looks up without warning, unlike the other accessors, so probing for a trigger that may not
    // exist stays quiet.
    Value* v = ParamAt(IndexOf(name), AnimatorControllerParameterType::Trigger, name, false);
    return v && v->b;
}

// Copies the controller's definitions with their defaults, not the values this animator currently
// holds.
std::vector<AnimatorControllerParameter> Animator::Parameters() const {
    AnimatorController* c = controller.Get();
    if (!c) return {};
    return {c->Parameters().begin(), c->Parameters().end()};
}

int Animator::ParameterCount() const {
    AnimatorController* c = controller.Get();
    return c ? static_cast<int>(c->Parameters().size()) : 0;
}

// ---------------------------------------------------------------- layers

int Animator::LayerCount() const {
    AnimatorController* c = controller.Get();
    return c ? static_cast<int>(c->Layers().size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    AnimatorController* c = controller.Get();
    if (!c || layer < 0 || layer >= static_cast<int>(c->Layers().size())) return {};
    return c->Layers()[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    AnimatorController* c = controller.Get();
    if (!c) return -1;
    auto& defs = c->Layers();
    // With duplicate names the lowest index wins.
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1.0f;
    if (!controller) return 0.0f;
    // Starting layers first lets a layer added a moment ago report its default weight instead of
    // 0.
    StartNewLayers();
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return 0.0f;
    return layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!Ready("SetLayerWeight")) return;
    // The base layer's weight is fixed at 1, so a request to change it is ignored silently, like
    // an index out of range.
    if (layer <= 0 || layer >= static_cast<int>(layers.size())) return;
    layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- stepping

bool Animator::Holds(const AnimatorCondition& condition) const {
    int index = IndexOf(condition.parameter);
    // An unknown parameter fails every mode, IfNot included, so a misspelt name blocks the
    // transition.
    if (index < 0) return false;
    const AnimatorControllerParameter& p = controller->Parameters()[static_cast<size_t>(index)];
    // Passing the parameter's own type makes the type check pass; the call is needed to extend the
    // values list before it is read.
    Value* v = ParamAt(index, p.type, condition.parameter, false);
    if (!v) return false;
    // Integers are compared as floats, which is exact up to 16777216 in magnitude.
    float number = p.type == AnimatorControllerParameterType::Int ? static_cast<float>(v->i) : v->f;
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return v->b;
    case AnimatorConditionMode::IfNot:
        return !v->b;
    case AnimatorConditionMode::Greater:
        return number > condition.threshold;
    case AnimatorConditionMode::Less:
        return number < condition.threshold;
    case AnimatorConditionMode::Equals:
        return number == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return number != condition.threshold;
    }
    return false;
}

// Clears only the triggers this transition names. Values are shared by all layers, which step in
// order, so a trigger used up by layer 0 is no longer set when layer 1 is examined in the same
// frame. Indexing is in range because testing these conditions has already extended the list.
void Animator::Fire(LayerState& layer, const AnimatorStateTransition& transition,
                    const AnimatorControllerLayer& def) {
    for (auto& c : transition.conditions) {
        int index = IndexOf(c.parameter);
        if (index >= 0 && controller->Parameters()[static_cast<size_t>(index)].type ==
                              AnimatorControllerParameterType::Trigger)
            values[static_cast<size_t>(index)].b = false;
    }
    Enter(layer, def.FindState(transition.to), transition.offset);
}

void Animator::Step(float deltaTime, float unscaledDeltaTime, long frame) {
    if (!controller) return;
    StartNewLayers();
    auto& defs = controller->Layers();
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
    // Both bounds matter: the controller may by now have fewer layers than were started.
    for (size_t i = 0; i < layers.size() && i < defs.size(); ++i) {
        LayerState& l = layers[i];
        if (!l.state) continue;
        if (frame > l.enteredFrame) {
            float length = l.state->Length();
            double rate = static_cast<double>(speed) * l.state->speed;
            // Time counts in passes through the state, not seconds: a step of 0.5 s at rate 2 over
            // a length of 4 s adds 0.25. A state of no length jumps to its end instead, which
            // avoids the division and lets exit times up to 1 be reached.
            if (length > 0.0f)
                l.normalizedTime += dt * rate / length;
            else if (rate != 0.0)
                l.normalizedTime = 1.0;
            // Playing backwards stops at the start, for looping states too.
            if (l.normalizedTime < 0.0) l.normalizedTime = 0.0;
        }
        auto ready = [&](const AnimatorStateTransition& t) {
            // Exit time is compared with the total passes, so once reached it stays reached in
            // later loops. The tolerance absorbs rounding: adding 0.1 ten times gives slightly
            // less than 1.
            if (t.hasExitTime && l.normalizedTime < t.exitTime - 1e-6) return false;
            for (auto& c : t.conditions)
                if (!Holds(c)) return false;
            // A transition to a state the layer lacks is never chosen, so the search moves on and
            // Fire always finds its target.
            return defs[i].FindState(t.to) != nullptr;
        };
        const AnimatorStateTransition* chosen = nullptr;
        for (auto& t : defs[i].transitions) {
            // Transitions with no source apply from any state and are tried before the state's
            // own. Without the self check below, one whose condition stays true would restart its
            // target every frame.
            if (!t.from.empty()) continue;
            if (!t.canTransitionToSelf && t.to == l.state->name) continue;
            if (ready(t)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen)
            for (auto& t : defs[i].transitions)
                if (t.from == l.state->name && ready(t)) {
                    chosen = &t;
                    break;
                }
        // At most one transition per layer and step, so a chain of states takes several frames.
        // The change is a cut with no cross-fade: ApplyPose samples only the new state, at its
        // entry offset, in this same frame.
        if (chosen) Fire(l, *chosen, defs[i]);
    }
    ApplyPose();
}

// Layers are applied in order, each blending over what the earlier ones wrote. If layer 0 sets x
// to 2 and layer 1 wants 6 at weight 0.25, x becomes 2 + 4 * 0.25 = 3.
void Animator::ApplyPose() {
    auto& defs = controller->Layers();
    for (size_t i = 0; i < layers.size() && i < defs.size(); ++i) {
        const LayerState& l = layers[i];
        const AnimationClip* clip = l.state ? l.state->clip.Get() : nullptr;
        if (!clip || clip->Curves().empty()) continue;
        const float weight = i == 0 ? 1.0f : l.weight;
        if (weight <= 0.0f) continue;
        const float length = clip->Length();
        double passes = l.normalizedTime;
        // A loop keeps only the fraction, so 2.25 passes sample at 0.25 and exactly 1 samples the
        // start. Other states hold their last pose.
        if (l.state->IsLooping())
            passes -= std::floor(passes);
        else
            passes = std::clamp(passes, 0.0, 1.0);
        const float time = static_cast<float>(passes) * length;
        // One write per target and pose part, so Euler components animated apart stay one rotation.
        struct Pose {
            Transform* target;
            glm::vec3 position, euler, scale;
            bool movePosition = false, moveEuler = false, moveScale = false;
        };
        std::vector<Pose> poses;
        // Starts from the target's current pose, so components without a curve keep their values.
        // The reference is good only until the next target is added.
        auto poseOf = [&](Transform& t) -> Pose& {
            for (auto& p : poses)
                if (p.target == &t) return p;
            poses.push_back({&t, t.LocalPosition(), t.LocalEulerAngles(), t.LocalScale()});
            return poses.back();
        };
        for (const ClipCurve& c : clip->Curves()) {
            Transform* target = c.path.empty() ? &GetTransform() : GetTransform().Find(c.path);
            // A clip may name children this object does not have; their curves are skipped.
            if (!target) continue;
            const float value = c.curve.Evaluate(time);
            auto blend = [&](float current) { return current + (value - current) * weight; };
            if (c.property == ClipProperty::BlendShape) {
                auto* skinned = target->GetComponent<SkinnedMeshRenderer>();
                const Mesh* mesh = skinned ? skinned->SharedMesh() : nullptr;
                const int index = mesh ? mesh->GetBlendShapeIndex(c.blendShape) : -1;
                // The index is -1 when the renderer, mesh or shape is missing, so the renderer is
                // not null past this test. Weights are independent of each other and are written
                // directly.
                if (index >= 0)
                    skinned->SetBlendShapeWeight(index, blend(skinned->GetBlendShapeWeight(index)));
                continue;
            }
            Pose& p = poseOf(*target);
            // Relies on the enum order: position, Euler and scale, each as X, Y, Z. LocalEulerZ is
            // 5, and 5 - 3 gives axis 2. Reordering the enum would drive the wrong components.
            const int part = static_cast<int>(c.property);
            if (part <= static_cast<int>(ClipProperty::LocalPositionZ)) {
                p.position[part] = blend(p.position[part]);
                p.movePosition = true;
            } else if (part <= static_cast<int>(ClipProperty::LocalEulerZ)) {
                const int axis = part - static_cast<int>(ClipProperty::LocalEulerX);
                p.euler[axis] = blend(p.euler[axis]);
                p.moveEuler = true;
            } else {
                const int axis = part - static_cast<int>(ClipProperty::LocalScaleX);
                p.scale[axis] = blend(p.scale[axis]);
                p.moveScale = true;
            }
        }
        // Only parts that had a curve are written, so a clip that moves positions alone never
        // sends the rotation through Euler angles and back.
        for (const Pose& p : poses) {
            if (p.movePosition) p.target->SetLocalPosition(p.position);
            if (p.moveEuler) p.target->SetLocalEulerAngles(p.euler);
            if (p.moveScale) p.target->SetLocalScale(p.scale);
        }
    }
}

} // namespace engine

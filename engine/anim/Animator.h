#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;
    // Passes through the state: 0.5 is halfway through the first, 1.25 a quarter into the second (looping
    // states). Non-looping states go on counting past 1 while they hold their last pose.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;           // the state's own speed
    float speedMultiplier = 1.0f; // the animator's speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs an AnimatorController: the current state of each layer, its normalized time, the parameter values
// and the layer weights.
//
// Stepping. Every enabled animator on an active object steps once per frame in the routines phase (after
// routines and task continuations, before tweens and LateUpdate): the normalized time of each layer's
// state advances by frame time x Speed() x state speed / clip length (scaled time, unscaled with
// UnscaledTime), starting with the frame after the state was entered; then the first transition of that
// layer whose conditions hold fires (any-state transitions first, then those from the current state, in
// the order added), consuming the triggers it tests. One transition per layer per frame; transitions are
// instant. A state with a clip of length 0 reads normalized time 1 after one step.
//
// Parameters are set and read by name or by StringToHash hash. A name the controller does not have, or one
// of another type, logs a warning and changes nothing (reads give 0 / false). A trigger stays set until a
// transition consumes it or ResetTrigger clears it. Without a controller every call logs a warning.
//
// Disabling the animator freezes it where it is (state, time and parameters are kept). Setting a
// controller starts every layer in its default state at time 0 with parameters at their defaults.
class Animator : public Behaviour {
public:
    // Stable over runs and processes (FNV-1a of the bytes).
    static int StringToHash(std::string_view name);

    AnimatorController* Controller() const { return controller.Get(); }
    void SetController(AnimatorController* value);
    bool HasController() const { return controller.Get() != nullptr; }

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode value) { updateMode = value; }

    // Enters the state at once. layer -1: the first layer that has a state of that name. An empty name
    // means the layer's current state. normalizedTime: where to start; left out, a state that is already
    // current keeps its time and another starts at 0. An unknown state logs a warning.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Transitions are instant, so never.
    bool IsInTransition(int /*layer*/) const { return false; }

    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    // Set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;

    // The controller's parameters (empty without one).
    std::vector<AnimatorControllerParameter> Parameters() const;
    int ParameterCount() const;

    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const; // -1 when none
    // Layer 0 always weighs 1.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight); // clamped to [0, 1]

    // Back to the default states, time 0 and default parameters.
    void Rebind();

    void Awake() override;

    // Moves the animator on; the animator system calls it once per frame. Then the curves of each layer's
    // clip are written to their targets (later layers over earlier ones by their weight): a looping state
    // at its time within the pass, another held at its last pose once it ends.
    void Step(float deltaTime, float unscaledDeltaTime, long frame);

private:
    struct LayerState {
        const AnimatorState* state = nullptr;
        double normalizedTime = 0.0;
        long enteredFrame = 0;
        float weight = 0.0f;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    // The parameter's value slot when it exists with that type, else null (after a warning when asked).
    Value* ParamAt(int index, AnimatorControllerParameterType type, std::string_view name, bool warn) const;
    // By name or by hash, warning when there is none of that type.
    Value* Param(std::string_view name, AnimatorControllerParameterType type) const;
    Value* Param(int hash, AnimatorControllerParameterType type) const;
    int IndexOf(std::string_view name) const;
    int IndexOf(int hash) const;
    void Enter(LayerState& layer, const AnimatorState* state, double normalizedTime) const;
    // Start the layers and parameter values the controller gained since the last call.
    void StartNewLayers() const;
    void AddNewValues() const;
    bool Holds(const AnimatorCondition& condition) const;
    void Fire(LayerState& layer, const AnimatorStateTransition& transition,
              const AnimatorControllerLayer& def);
    bool Ready(const char* what) const;
    void ApplyPose();
    void PlayIn(int layer, const AnimatorState* state, float normalizedTime);
    // Plays the first state of that name or hash in the layer (any layer for -1); false when none.
    template <class Key>
    bool PlayFound(const Key& state, int layer, float normalizedTime);

    Ref<AnimatorController> controller;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Mutable: a controller that gains layers or parameters after it was assigned is caught up on
    // first use, queries included.
    mutable std::vector<LayerState> layers;
    mutable std::vector<Value> values;
};

} // namespace engine

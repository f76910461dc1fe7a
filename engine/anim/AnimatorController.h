#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/NamedObject.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash = 0;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or a trigger; Greater / Less a float or int; Equals / NotEqual an int.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    Ref<AnimationClip> clip;
    // Multiplies the animator's speed for this state.
    float speed = 1.0f;
    // Seconds of one pass; 0 without a clip.
    float Length() const;
    bool IsLooping() const;
};

// A change from one state (or from any state) to another when every condition holds and, with an exit
// time, once the state's normalized time has reached exitTime. The new state starts at normalized time
// `offset`. Changes are instant (no blend).
struct AnimatorStateTransition {
    std::string from; // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    // Any-state transitions only: may it fire while already in `to`?
    bool canTransitionToSelf = false;

    AnimatorStateTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& WithExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::deque<AnimatorState> states;
    std::string defaultState; // the first state added unless set
    std::deque<AnimatorStateTransition> transitions;

    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorState* FindState(int hash) const;
};

// A state machine asset built by code: layers of states (each with its clip), the transitions between them
// and the parameters they test. Layer 0 ("Base Layer") is made with the controller. References returned by
// the Add functions stay valid as more is added.
//
//   auto& c = ...; c.AddParameter("Run", AnimatorControllerParameterType::Bool);
//   c.AddState("Idle", 1.0f, true); c.AddState("Run", 0.8f, true);
//   c.AddTransition("Idle", "Run").When("Run", AnimatorConditionMode::If);
class AnimatorController : public NamedObject {
public:
    explicit AnimatorController(std::string name = "AnimatorController");
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    AnimatorControllerLayer& AddLayer(std::string name, float defaultWeight = 0.0f);
    const std::deque<AnimatorControllerLayer>& Layers() const { return layers; }
    AnimatorControllerLayer& Layer(int index) { return layers.at(static_cast<size_t>(index)); }

    // A state playing a clip asset owned elsewhere.
    AnimatorState& AddState(std::string name, AnimationClip* clip, int layer = 0);
    // A state with its own clip of that length, owned by the controller.
    AnimatorState& AddState(std::string name, float length, bool loop, int layer = 0);
    void SetDefaultState(std::string name, int layer = 0);

    AnimatorStateTransition& AddTransition(std::string from, std::string to, int layer = 0);
    AnimatorStateTransition& AddAnyStateTransition(std::string to, int layer = 0);

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    const std::deque<AnimatorControllerParameter>& Parameters() const { return parameters; }
    // -1 when there is no parameter of that name (or hash).
    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;

    // Every clip the states use, in state order, without repeats.
    std::vector<AnimationClip*> AnimationClips() const;

private:
    std::deque<AnimatorControllerLayer> layers;
    std::deque<AnimatorControllerParameter> parameters;
    std::vector<std::unique_ptr<AnimationClip>> ownClips;
};

} // namespace engine

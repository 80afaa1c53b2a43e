#pragma once
// Animator: a small state machine of animation clips on an object.
//
//   auto controller = std::make_shared<AnimatorController>();
//   controller->AddState("Idle", idleClip).AddState("Play", playClip)
//             .AddTransition("Idle", "Play", "play")          // on the trigger "play"
//             .AddExitTransition("Play", "Idle");             // when "Play" has played once
//   animator.controller = controller;
//   animator.SetTrigger("play");
//
// Each step (see AnimatorSystem): the first step enters the default state; later steps
// advance the current state's playhead by dt × speed × the state's speed and fire the
// clip events passed. Then the transitions are tried in the order they were added: the
// first one leaving the current state (or any state, from "") whose conditions hold,
// and whose exit time (fraction of the clip played) has been reached when it has one,
// enters its target state at time 0, consuming its triggers, and fires the target's
// events at 0; up to 8 transitions per step. Finally the current state's clip is sampled.
// A state entered in a step is not advanced in that step, so an event at clip time t
// fires t seconds of steps after the trigger that led to the state.
//
// Triggers stay set until a transition consumes them (or ResetTrigger). Disabling the
// animator resets it: re-enabled, it starts again from the default state. Unknown state
// names log a warning and change nothing.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/animation_clip.h"
#include "engine/ui/animator_system.h"

namespace engine {

struct AnimatorState {
    std::string name;
    ClipRef clip;
    float speed = 1;
};

struct AnimatorCondition {
    enum class Kind : uint8_t { Trigger, If, IfNot };  // trigger set; bool true; bool false
    Kind kind = Kind::Trigger;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;  // "" = any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // fraction of the source clip
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::string defaultState;  // the first state added unless set
    std::vector<AnimatorTransition> transitions;

    AnimatorController& AddState(std::string name, ClipRef clip, float speed = 1);
    AnimatorController& AddTransition(std::string from, std::string to, std::string trigger);
    AnimatorController& AddExitTransition(std::string from, std::string to, float exitTime = 1);
    AnimatorController& Add(AnimatorTransition transition);
    const AnimatorState* FindState(const std::string& name) const;
};

using ControllerRef = std::shared_ptr<const AnimatorController>;

class Animator final : public AnimationPlayer {
  public:
    Animator() = default;
    // A copy shares the controller and starts afresh from the default state, with no
    // parameters set; listeners stay with the original.
    Animator(const Animator& other);

    ControllerRef controller;
    float speed = 1;

    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    // Enters `state` at time 0 now (sampled at the next step).
    void Play(const std::string& state);

    // "" until the first step.
    const std::string& currentState() const;
    bool IsInState(const std::string& name) const { return currentState() == name; }
    // Seconds played in the current state, and that as a fraction of its clip.
    float stateTime() const { return static_cast<float>(playTime_); }
    float normalizedTime() const;

    // Runs `fn` for events naming `function` (alongside AnimationEventReceiver components).
    // Not copied by Instantiate.
    int AddEventListener(std::string function, std::function<void(const AnimationEvent&)> fn);
    void RemoveEventListener(int token);

    void StepAnimation(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool Enter(const std::string& state);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void FireEvents(double from, double to);
    const AnimatorState* Current() const;

    std::set<std::string> triggers_;
    std::unordered_map<std::string, bool> bools_;
    int current_ = -1;
    bool entered_ = false;
    double playTime_ = 0;
    double firedUpTo_ = -1;
    struct Listener {
        int token;
        std::string function;
        std::function<void(const AnimationEvent&)> fn;
    };
    std::vector<Listener> listeners_;
    int nextToken_ = 1;
};

}  // namespace engine

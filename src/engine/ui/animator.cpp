/*
 * Describes state machines over animation clips and runs them on an object. StepAnimation works in
 * a fixed order: advance the play time, fire the events passed, follow transitions, then sample
 * the pose of the state it ends in. current_, playTime_ and firedUpTo_ together hold the position,
 * and Enter and OnDisable reset them as a set. Event callbacks may destroy or disable the
 * animator, so stepping goes on only after checking a Ref to it.
 */
#include "engine/ui/animator.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Two states joined by exit transitions at time 0 would swap forever within one step; the cap
// leaves the rest to the next step.
constexpr int MAX_TRANSITIONS_PER_STEP = 8;
const std::string NO_STATE;
}  // namespace

// ---- Controller -------------------------------------------------------------------------

AnimatorController& AnimatorController::AddState(std::string name, ClipRef clip, float speed) {
    if (states.empty() && defaultState.empty()) defaultState = name;
    states.push_back(AnimatorState{std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::string trigger) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(trigger)});
    return Add(std::move(t));
}

// exitTime is a share of the clip's length: 0.5 on a 4 second clip leaves at 2 seconds.
AnimatorController& AnimatorController::AddExitTransition(std::string from, std::string to,
                                                          float exitTime) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return Add(std::move(t));
}

// Order matters: StepAnimation takes the first transition that holds, so earlier ones have
// priority.
AnimatorController& AnimatorController::Add(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// ---- Animator ---------------------------------------------------------------------------

Animator::Animator(const Animator& other)
    : AnimationPlayer(other), controller(other.controller), speed(other.speed) {}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const AnimatorState* Animator::Current() const {
    if (!controller || current_ < 0 || current_ >= static_cast<int>(controller->states.size()))
        return nullptr;
    return &controller->states[current_];
}

const std::string& Animator::currentState() const {
    const AnimatorState* s = Current();
    return s ? s->name : NO_STATE;
}

// Not wrapped, so a 2 second loop gives 2.5 after 5 seconds. A state with no clip or a zero-length
// one counts as played through, so an exit time of 1 or less is met at once.
float Animator::normalizedTime() const {
    const AnimatorState* s = Current();
    const float length = s && s->clip ? s->clip->length : 0;
    return length > 0 ? static_cast<float>(playTime_ / length) : 1.0f;
}

// Marking it entered stops the next step from replacing this state with the default one. An
// unknown name leaves the current state running.
void Animator::Play(const std::string& state) {
    if (Enter(state)) entered_ = true;
}

bool Animator::Enter(const std::string& state) {
    if (!controller) return false;
    for (size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == state) {
            current_ = static_cast<int>(i);
            playTime_ = 0;
            // Event ranges leave out their start, so -1 lets events at time 0 still fire.
            firedUpTo_ = -1;
            return true;
        }
    std::fprintf(stderr, "[warning] Animator on '%s': no state named '%s'.\n",
                 gameObject().name().c_str(), state.c_str());
    return false;
}

// Only tests triggers; StepAnimation uses them up once the transition is taken, so a condition
// that fails leaves them set.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
                if (!triggers_.count(c.parameter)) return false;
                break;
            case AnimatorCondition::Kind::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case AnimatorCondition::Kind::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
        }
    }
    return true;
}

int Animator::AddEventListener(std::string function,
                               std::function<void(const AnimationEvent&)> fn) {
    listeners_.push_back({nextToken_, std::move(function), std::move(fn)});
    return nextToken_++;
}

void Animator::RemoveEventListener(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void Animator::FireEvents(double from, double to) {
    const AnimatorState* s = Current();
    if (!s || !s->clip) return;
    // Copies, because a callback may switch state or replace the controller while the list is
    // being walked.
    std::vector<AnimationEvent> due;
    s->clip->ForEachEvent(from, to, [&](const AnimationEvent& e) { due.push_back(e); });
    // Set before any callback runs: one that calls Play resets this to -1, and a later write would
    // lose the new state's events at 0.
    firedUpTo_ = to;
    if (due.empty()) return;
    const Ref<Animator> self(this);
    for (const AnimationEvent& e : due) {
        if (!self || !isActiveAndEnabled()) return;
        int taken = SendAnimationEvent(gameObject(), e);
        const auto listeners = listeners_;
        for (const Listener& l : listeners)
            if (l.function == e.function && l.fn) {
                l.fn(e);
                ++taken;
            }
        if (taken == 0)
            std::fprintf(stderr, "[warning] AnimationEvent '%s' on '%s' has no receiver.\n",
                         e.function.c_str(), self ? gameObject().name().c_str() : "?");
    }
}

void Animator::StepAnimation(float dt) {
    if (!controller || controller->states.empty()) return;
    const Ref<Animator> self(this);
    if (!entered_) {
        // Set before Enter, so a wrong default name warns once and not at every step. This first
        // step adds no time, so the state begins at 0.
        entered_ = true;
        const std::string& first = controller->defaultState.empty() ? controller->states[0].name
                                                                    : controller->defaultState;
        if (!Enter(first)) return;
    } else {
        playTime_ += static_cast<double>(dt) * speed * (Current() ? Current()->speed : 1.0f);
    }
    FireEvents(firedUpTo_, playTime_);
    for (int hop = 0; hop < MAX_TRANSITIONS_PER_STEP && self && isActiveAndEnabled(); ++hop) {
        const AnimatorTransition* taken = nullptr;
        for (const AnimatorTransition& t : controller->transitions) {
            if (!t.from.empty() && t.from != currentState()) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire forever
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            taken = &t;
            break;
        }
        if (!taken) break;
        // Used up even if Enter then fails, so a missing target state doesn't warn again at every
        // step.
        for (const AnimatorCondition& c : taken->conditions)
            if (c.kind == AnimatorCondition::Kind::Trigger) triggers_.erase(c.parameter);
        if (!Enter(taken->to)) break;
        // Time past the exit point is not carried over: the new state starts at 0 and fires its
        // events there.
        FireEvents(firedUpTo_, playTime_);
    }
    if (!self || !isActiveAndEnabled()) return;
    // Sampling comes last, so states merely passed through in the loop never show a pose.
    if (const AnimatorState* s = Current(); s && s->clip)
        s->clip->Sample(gameObject(), s->clip->WrapTime(playTime_));
}

void Animator::OnEnable() {
    world().GetOrAddSystem<AnimatorSystem>().Register(*this);
}

// Enabling again starts from the default state; pending triggers are dropped, while bools and
// listeners stay.
void Animator::OnDisable() {
    if (AnimatorSystem* sys = world().GetSystem<AnimatorSystem>()) sys->Unregister(*this);
    entered_ = false;
    current_ = -1;
    playTime_ = 0;
    firedUpTo_ = -1;
    triggers_.clear();
}

}  // namespace engine

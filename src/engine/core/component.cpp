/*
 * Connects a component to its owner and, through it, to the World, which delivers activation
 * changes and runs routines. Before a GameObject sets the owner, gameObject() and what is built on
 * it assert, while isActiveAndEnabled returns false and SetEnabled just stores the flag.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/status.h"
#include "engine/core/world.h"

namespace engine {

Component::Component(const Component& other)
    : Object(other), clone_(other.clone_), hooks_(other.hooks_), enabled_(other.enabled_) {}

Component::~Component() = default;

GameObject& Component::gameObject() const {
    ANTLINE_ASSERT(owner_ != nullptr,
                   "Component: add components with GameObject::AddComponent<T>()");
    return *owner_;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

World& Component::world() const {
    return gameObject().world();
}

const std::string& Component::tag() const {
    return gameObject().tag;
}

bool Component::CompareTag(const std::string& t) const {
    return gameObject().tag == t;
}

bool Component::isActiveAndEnabled() const {
    return owner_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->activeInHierarchy()) world().DeliverActivation(*this, enabled);
}

RoutineId Component::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    world().StopRoutine(id);
}

void Component::StopAllRoutines() {
    world().StopRoutines(*this);
}

}  // namespace engine

/*
 * Builds scene objects, attaches their components and maintains the cached activity flag down the
 * hierarchy. Create hands the new object to its scene, then links it to its parent; later,
 * SetActive starts a recomputation that RefreshActivity carries through the sub-tree, with the
 * World delivering the calls to components.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    // The Transform goes in first because RefreshActivity starts at index 1 to pass over it.
    components_.push_back(std::move(t));
}

GameObject::GameObject(std::string name, Scene* scene, ObjectId reservedId,
                       std::unique_ptr<Transform> transform)
    : Object(std::move(name), reservedId), scene_(scene) {
    transform->owner_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go before the transform links disappear.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->destroyed_ = true;
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Current();
    Scene& scene = parent ? *parent->gameObject().scene() : world.activeScene();
    GameObject& go =
        scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene)));
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        // Set directly: only the Transform exists yet, so no component needs a call.
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return go;
}

World& GameObject::world() const {
    return scene_->world();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // Runs last, so code called from here can already find the component through GetComponent.
    world().OnComponentAttached(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_->parent();
    RefreshActivity(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActivity(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // walk: SetActive(true) under an inactive parent changes activeSelf_ alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Enabling runs parents before children, disabling likewise, as the hierarchy is walked.
    for (size_t i = 1; i < components_.size(); ++i)
        if (!components_[i]->destroyed_) world().DeliverActivation(*components_[i], now);
    // Indexes still work if a call appends and the vector reallocates; iterators would not.
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject().RefreshActivity(now);
}

}  // namespace engine

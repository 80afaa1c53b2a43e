/*
 * Owns a scene's objects and hands them over between scenes. Release gives up ownership of an
 * object and Adopt takes it, pointing the object back at its new scene.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/status.h"
#include "engine/core/world.h"

namespace engine {

Scene::Scene(World& world, std::string name, int handle)
    : world_(&world), name_(std::move(name)), handle_(handle) {}

Scene::~Scene() {
    // Children hold raw links to parents: unlink everything before freeing.
    for (auto& o : objects_) {
        o->transform_->parent_ = nullptr;
        o->transform_->children_.clear();
    }
    objects_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    // Objects marked destroyed can still be in the list, so they are filtered out here.
    for (const auto& o : objects_)
        if (!o->transform_->parent_ && !o->destroyed_) roots.push_back(o.get());
    return roots;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    // The reference survives later growth of the vector, which moves the pointers and not the
    // objects.
    return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& o) { return o.get() == &object; });
    ANTLINE_ASSERT(it != objects_.end(), "Scene::Release: the object belongs to another scene");
    std::unique_ptr<GameObject> out = std::move(*it);
    // Erasing in place keeps the others in order, which GetRootGameObjects passes on to its
    // callers.
    objects_.erase(it);
    return out;
}

}  // namespace engine

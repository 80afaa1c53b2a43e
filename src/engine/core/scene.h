#pragma once
// Scene: a named set of GameObjects loaded together. The scene owns its objects.
// Scenes are built by recipes registered by name (see World::RegisterScene).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class World;

class Scene {
  public:
    Scene(World& world, std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    World& world() const { return *world_; }
    bool isLoaded() const { return loaded_; }

    // Objects whose transform has no parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    World* world_;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    bool unloading_ = false;
    bool isAssetScene_ = false;  // holds template prototypes: no life cycle runs there
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine

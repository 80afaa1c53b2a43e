#pragma once
// InsectRenderer: draws its object as a walking six-legged figure (an ant), all figures
// of the world batched into a few instanced draws. The gait follows the distance the
// object really covers, so a standing ant stands still.

#include <vector>

#include "engine/core/world.h"
#include "engine/render/insect_figure.h"

namespace engine {

class InsectRenderer final : public Component {
  public:
    InsectLook look;
    float shadowStrength = 0.45f;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class InsectSystem;
    Vector3 lastPosition_{0};
    bool hasLast_ = false;
    float phase_ = 0;
};

class InsectSystem final : public WorldSystem {
  public:
    explicit InsectSystem(World& world);
    void Add(InsectRenderer* r);
    void Remove(InsectRenderer* r);

  private:
    void Draw(DrawList3D& list, const Renderer& renderer);
    std::vector<InsectRenderer*> renderers_;
    InsectInstances parts_;
};

}  // namespace engine

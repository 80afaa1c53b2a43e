#pragma once
// FigureRenderer: draws its object as a Figure (an ant, see engine/render/figure.h).
// Every object showing the same figure is batched with the others into a few instanced
// draws, one batch per figure, in the order the figures were first shown.
// The gait follows the distance the object really covers, so a figure standing still
// stands still (unless it walks in place). A camera draws the figures of the layers in
// its culling mask only.

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/figure.h"

namespace engine {

class Camera;

class FigureRenderer final : public Component {
  public:
    // Shared by every copy of the object (Instantiate copies the pointer); none draws
    // nothing.
    std::shared_ptr<const Figure> figure;
    float shadowStrength = 0.45f;
    // Walks on the spot at this pace (world units per second of unscaled time) on top
    // of the distance it covers: a figure shown on its own (a preview on a turntable)
    // still walks. 0: only real movement moves the legs.
    float walkInPlace = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class FigureSystem;
    Vector3 lastPosition_{0};
    double lastTime_ = 0;
    bool hasLast_ = false;
    float phase_ = 0;
};

class FigureSystem final : public WorldSystem {
  public:
    explicit FigureSystem(World& world);
    void Add(FigureRenderer* r);
    void Remove(FigureRenderer* r);

  private:
    struct Batch {
        std::shared_ptr<const Figure> figure;
        FigureParts parts;
    };
    void Draw(DrawList3D& list, const Renderer& renderer, const Camera& camera);
    std::vector<FigureRenderer*> renderers_;
    std::vector<Batch> batches_;  // kept across frames for their storage
};

}  // namespace engine

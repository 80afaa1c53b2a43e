/*
 * Draws figures in batches through a scene drawer that FigureSystem registers with the
 * RenderSystem. Each camera's draw list triggers one Draw, which advances the gait of each object
 * it shows, appends its parts to the batch of its figure and then emits the batches. Gait state
 * lives in the renderers, so it carries over from camera to camera and frame to frame.
 */
#include "engine/graphics/figure_renderer.h"

#include <algorithm>

#include "engine/core/list_util.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_system.h"

namespace engine {

void FigureRenderer::OnEnable() {
    // Forgets the last position, so a move made while disabled does not count as walking.
    hasLast_ = false;
    world().GetOrAddSystem<FigureSystem>(world()).Add(this);
}

void FigureRenderer::OnDisable() {
    if (auto* s = world().GetSystem<FigureSystem>()) s->Remove(this);
}

FigureSystem::FigureSystem(World& world) {
    // The drawer keeps `this`, so the system must stay alive as long as the drawer can be called.
    // The renderer is looked up at each call because it may be attached later or be absent.
    world.GetOrAddSystem<RenderSystem>().AddSceneDrawer(
        [this](DrawList3D& list, const Camera& camera) {
            RenderSystem* rs = World::Current().GetSystem<RenderSystem>();
            if (rs && rs->renderer()) Draw(list, *rs->renderer(), camera);
        });
}

void FigureSystem::Add(FigureRenderer* r) {
    AddUnique(renderers_, r);
}

void FigureSystem::Remove(FigureRenderer* r) {
    EraseValue(renderers_, r);
}

void FigureSystem::Draw(DrawList3D& list, const Renderer& renderer, const Camera& camera) {
    for (Batch& b : batches_) b.parts.Clear();
    const double now = World::Current().time().unscaledTime;
    for (FigureRenderer* r : renderers_) {
        // A skipped object keeps its last position and time, so what it covers meanwhile counts in
        // one go at its next drawing.
        if (!r->figure) continue;
        // The mask keeps the shift within 0 to 31; layer 3 tests bit value 8.
        if (!(camera.cullingMask & (1u << (r->gameObject().layer & 31)))) continue;
        auto batch = std::find_if(batches_.begin(), batches_.end(),
                                  [&](const Batch& b) { return b.figure == r->figure; });
        if (batch == batches_.end()) batch = batches_.insert(batches_.end(), Batch{r->figure, {}});
        const Transform& t = r->transform();
        const Vector3 p = t.position();
        // Several cameras may draw in one frame: time and distance since the last drawing
        // count once.
        if (r->hasLast_) {
            // With walkInPlace 0.5, a standing object drawn 0.1 seconds later counts as having
            // walked 0.05 units.
            const float walked = glm::distance(p, r->lastPosition_) +
                                 r->walkInPlace * static_cast<float>(now - r->lastTime_);
            r->phase_ += r->figure->PhaseForDistance(walked);
        }
        r->lastPosition_ = p;
        r->lastTime_ = now;
        r->hasLast_ = true;
        r->figure->Append(t.localToWorldMatrix(), r->phase_, batch->parts, r->shadowStrength);
    }
    // A figure no object shows any more is let go; the others draw in their order.
    std::erase_if(batches_, [](const Batch& b) { return b.parts.empty(); });
    for (const Batch& b : batches_) b.parts.Draw(b.figure->material(), list, renderer);
}

}  // namespace engine

/*
 * Collects the parts of all enabled insects into one set of instances and draws them together,
 * once for each camera's draw list. InsectSystem hooks into the RenderSystem with a scene drawer,
 * and each renderer carries its own walking phase between calls.
 */
#include "engine/graphics/insect_renderer.h"

#include <algorithm>

#include "engine/core/list_util.h"
#include "engine/graphics/render_system.h"

namespace engine {

void InsectRenderer::OnEnable() {
    // Without this, a jump made while disabled would turn into steps at the next drawing.
    hasLast_ = false;
    world().GetOrAddSystem<InsectSystem>(world()).Add(this);
}

void InsectRenderer::OnDisable() {
    if (auto* s = world().GetSystem<InsectSystem>()) s->Remove(this);
}

InsectSystem::InsectSystem(World& world) {
    world.GetOrAddSystem<RenderSystem>().AddSceneDrawer([this](DrawList3D& list, const Camera&) {
        RenderSystem* rs = World::Current().GetSystem<RenderSystem>();
        if (rs && rs->renderer()) Draw(list, *rs->renderer());
    });
}

void InsectSystem::Add(InsectRenderer* r) {
    AddUnique(renderers_, r);
}

void InsectSystem::Remove(InsectRenderer* r) {
    EraseValue(renderers_, r);
}

void InsectSystem::Draw(DrawList3D& list, const Renderer& renderer) {
    // The look is read from the first renderer, so the list must not be empty here.
    if (renderers_.empty()) return;
    // All figures share the first one's look: one look per world keeps it to three draws.
    InsectFigure figure(renderers_.front()->look);
    parts_.Clear();
    for (InsectRenderer* r : renderers_) {
        const Transform& t = r->transform();
        const Vector3 p = t.position();
        // A second camera in the same frame finds the object where the first left it, measures
        // distance 0 and leaves the phase alone.
        if (r->hasLast_) r->phase_ += figure.PhaseForDistance(glm::distance(p, r->lastPosition_));
        r->lastPosition_ = p;
        r->hasLast_ = true;
        figure.Append(t.localToWorldMatrix(), r->phase_, parts_, r->shadowStrength);
    }
    figure.Draw(parts_, list, renderer);
}

}  // namespace engine

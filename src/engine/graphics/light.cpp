/*
 * Lays the component's settings over a copy of a given light, leaving other fields as they were,
 * and registers with the RenderSystem on enabling.
 */
#include "engine/graphics/light.h"

#include "engine/graphics/render_system.h"

namespace engine {

DirectionalLight Light::Apply(DirectionalLight base) const {
    base.direction = transform().forward();
    base.color = color;
    base.intensity = intensity;
    base.shadows = shadows;
    base.shadowStrength = shadowStrength;
    return base;
}

void Light::OnEnable() {
    world().GetOrAddSystem<RenderSystem>().Add(this);
}

void Light::OnDisable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Remove(this);
}

}  // namespace engine

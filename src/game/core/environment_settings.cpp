/*
 * Gives a scene its look by copying this component's fog values, and the settings of a model
 * camera and light, onto the live ones. Start handles the fog and the main camera; the light waits
 * for a caller to pass it to ApplyLightSettings. Both model lookups are repeated on each call, so
 * a replaced model is picked up by the next one.
 */
#include "game/core/environment_settings.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_system.h"

namespace game {

void EnvironmentSettings::Start() {
    ApplyFog();
    ApplyCameraSettings(nullptr);
}

void EnvironmentSettings::ApplyFog() {
    engine::RenderSystem& rs = world().GetOrAddSystem<engine::RenderSystem>();
    engine::RenderSettings* settings = rs.activeSettings();
    if (!settings) settings = &gameObject().AddComponent<engine::RenderSettings>();
    engine::Fog& f = settings->fog;
    switch (fogMode) {
        case FogKind::Linear:
            f.mode = engine::FogMode::Linear;
            break;
        case FogKind::Exponential:
            f.mode = engine::FogMode::Exponential;
            break;
        case FogKind::ExponentialSquared:
            f.mode = engine::FogMode::ExponentialSquared;
            break;
    }
    // Has to follow the switch, which sets a visible mode regardless of the flag. The density,
    // range and colour are still written when fog is off.
    if (!fog) f.mode = engine::FogMode::Off;
    f.density = fogDensity;
    f.start = fogStart;
    f.end = fogEnd;
    f.color = fogColor;
}

void EnvironmentSettings::ApplyCameraSettings(engine::Camera* cam) {
    if (!overrideCanmeraSettings) return;
    cameraConfig = gameObject().GetComponentInChildren<engine::Camera>(true);
    if (!cam) cam = engine::Camera::main();
    engine::Camera* model = cameraConfig.Get();
    if (!model || !cam) return;
    // The position is copied in world space, so parents do not matter to it; the rotation is
    // local, so it applies relative to the target camera's own parent.
    cam->transform().SetPosition(model->transform().position());
    cam->transform().localRotation = model->transform().localRotation;
    cam->clear = model->clear;
    cam->background = model->background;
    cam->backgroundBottom = model->backgroundBottom;
    cam->lens.fieldOfView = model->lens.fieldOfView;
    cam->lens.nearClip = model->lens.nearClip;
    cam->lens.farClip = model->lens.farClip;
}

void EnvironmentSettings::ApplyLightSettings(engine::Light* light) {
    if (!overrideLightSettings || !light) return;
    lightConfig = gameObject().GetComponentInChildren<engine::Light>(true);
    engine::Light* model = lightConfig.Get();
    if (!model) return;
    light->transform().localRotation = model->transform().localRotation;
    light->color = model->color;
    light->intensity = model->intensity;
}

}  // namespace game

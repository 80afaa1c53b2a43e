#pragma once
// EnvironmentSettings: the look of a scene or arena. Before its first frame it applies
// its fog to the scene's render settings and, when asked to, copies the camera settings
// of a model camera among its own children onto the main camera. The light settings of
// a model light among its children can be copied onto a live light on request.
//
// How an arena template uses it:
//
//     Arena root
//       EnvironmentSettings   fog = true, fogColor, fogStart/End ...,
//                             overrideCanmeraSettings = true, overrideLightSettings = true
//       Camera Model          (inactive) a Camera: position, rotation, clear, background,
//                             field of view, near and far clip to copy onto the main camera
//       Light Model           (inactive) a Light: rotation, colour, intensity to copy
//
// and then, once the arena is in place, calls ApplyLightSettings(theScenesLight). The
// models are kept inactive so they never draw or light anything themselves; they are
// found inactive or not.
//
// "The scene's render settings" are the active engine::RenderSettings (the first enabled
// one in the loaded scenes); when there is none, ApplyFog adds one to this object.

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/draw_list_3d.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace game {

class EnvironmentSettings : public engine::Component {
  public:
    enum class FogKind { Linear, Exponential, ExponentialSquared };

    bool fog = false;
    engine::Color fogColor{0, 0, 0, 0};
    FogKind fogMode = FogKind::Linear;
    float fogStart = 50;
    float fogEnd = 200;
    float fogDensity = 0.004f;
    bool overrideCanmeraSettings = false;
    engine::Ref<engine::Camera> cameraConfig;  // found when applied
    bool overrideLightSettings = false;
    engine::Ref<engine::Light> lightConfig;  // found when applied

    // Sets the scene's fog: on or off, kind, density, start, end and colour.
    void ApplyFog();
    // With overrideCanmeraSettings: copies world position, local rotation, clear mode,
    // background colours, field of view and clip planes from the first camera among
    // this object and its children (inactive included) onto `cam`, or the main camera
    // when `cam` is none. Does nothing when either camera is missing.
    void ApplyCameraSettings(engine::Camera* cam = nullptr);
    // With overrideLightSettings and a `light`: copies local rotation, colour and
    // intensity from the first light among this object and its children (inactive
    // included). Does nothing otherwise.
    void ApplyLightSettings(engine::Light* light);

    void Start() override;
};

}  // namespace game

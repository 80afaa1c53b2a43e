#include "game/progression/arena_look.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/core/environment_settings.h"
#include "game/progression/arena_part.h"

namespace game {

void ArenaLook::Start() {
    Apply();
}

void ArenaLook::Apply() {
    for (ArenaPart* part : world().FindObjectsOfType<ArenaPart>(true)) {
        auto* r = part->GetComponent<engine::MeshRenderer>();
        if (!r) continue;
        switch (part->kind) {
            case ArenaPart::Kind::Floor:
                r->material.color = floor;
                r->textureName = floorTexture;
                break;
            case ArenaPart::Kind::Edge:
                r->material.color = edge;
                break;
            case ArenaPart::Kind::Block:
                r->material.color = block;
                break;
            case ArenaPart::Kind::BlockTop:
                r->material.color = blockTop;
                break;
            case ArenaPart::Kind::HoleRim:
                r->material.color = holeRim;
                break;
        }
    }
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->background = skyTop;
        cam->backgroundBottom = skyBottom;
    }
    for (engine::RenderSettings* settings : world().FindObjectsOfType<engine::RenderSettings>()) {
        settings->light = light;
        settings->ambient = ambient;
        break;
    }
    // A scene's sun object, when it has one, wins over the settings' light: it takes the
    // model light of the arena's environment settings (the arena's own is inactive, so
    // the first active light is the scene's).
    if (auto* env = GetComponent<EnvironmentSettings>())
        for (engine::Light* sun : world().FindObjectsOfType<engine::Light>()) {
            env->ApplyLightSettings(sun);
            break;
        }
}

}  // namespace game

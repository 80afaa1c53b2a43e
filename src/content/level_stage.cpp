#include "content/level_stage.h"

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/palette.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/camera_shake.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/spline/spline.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/level/level_camera.h"

namespace content {

using namespace engine;

// The camera looks down on the arena at a slight angle (70 degrees). LevelCamera moves
// it so that the whole floor lies in the screen between the interface's strips: 600
// canvas units at the top (the chapter bar and, below it, the caption, which no longer
// touches the rim) and 420 at the bottom (the warm-up hint and the fever gauge), with
// 20 at the sides. On the 540 x 960 portrait screen a 10 x 10 floor then sits where it
// always did; a deeper floor (10 x 14) backs the camera off instead of running under
// the bar, and a narrow window backs it off until the floor's sides are in view.
void BuildCamera() {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 18.6f, -6.4f};
    cam.transform().SetEulerAngles({70, 0, 0});
    game::LevelCamera& framing = cam.AddComponent<game::LevelCamera>();
    framing.reserveTop = 600;
    framing.reserveBottom = 420;
    framing.reserveSide = 20;
    // The fog's depth cue as it was at the portrait framing: it starts a little past the
    // floor's centre, whatever the distance (BuildEnvironment's values are the start).
    framing.fogStartAhead = 2.3f;
    framing.fogEndAhead = 28.3f;
    Camera& c = cam.AddComponent<Camera>();
    c.lens.fieldOfView = 55;
    c.lens.nearClip = 0.5f;
    c.lens.farClip = 80;
    c.cullingMask = ~Mask(LAYER_UI);  // previews in the interface are drawn by their own cameras
    c.background = palette::kSky;
    c.backgroundBottom = palette::kSkyBottom;
    cam.AddComponent<CameraShake>();  // the screen's half of a vibration
}

void BuildEnvironment() {
    GameObject& env = GameObject::Create("Environment");
    RenderSettings& rs = env.AddComponent<RenderSettings>();
    rs.light.direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.55f));
    rs.light.intensity = 1.05f;
    rs.fog.mode = FogMode::Linear;
    rs.fog.color = palette::kSkyBottom;
    rs.fog.start = 22;
    rs.fog.end = 48;
    // The sun as its own object, so an arena's EnvironmentSettings can restyle it.
    GameObject& sun = GameObject::Create("Directional Light", &env.transform());
    sun.transform().SetRotation(LookRotation(rs.light.direction));
    Light& light = sun.AddComponent<Light>();
    light.intensity = rs.light.intensity;
    light.color = rs.light.color;
}

game::FreeDraw& BuildFreeDraw(World& world) {
    GameObject& drawer = GameObject::Create("FreeDraw");
    game::FreeDraw& draw = drawer.AddComponent<game::FreeDraw>();
    draw.drawLayer = DRAW_LAYERS;
    draw.foodLayer = FOOD_LAYERS;
    draw.lineOriginal = world.LoadTemplate<LineRenderer>("Line");
    draw.obstacleOriginal = world.LoadTemplate("SegmentObstacle");
    draw.pointFX = world.LoadTemplate("WallDust");
    if (GameObject* wall = world.LoadTemplate("WallTemplate"))
        world.Instantiate(*wall, &drawer.transform()).SetName("WallTemplate");
    return draw;
}

void RegisterHandPlacedLevelScene(World& world, const std::string& name,
                                  const LevelDesign& design) {
    world.RegisterScene(name, [design](Scene& scene) {
        BuildCamera();
        GameObject& root = GameObject::Create("Gameplay");
        game::Gameplay& gp = root.AddComponent<game::Gameplay>();
        GameObject& level = GameObject::Create("Level", &root.transform());
        BuildLevel(level, design);
        gp.freeDraw = &BuildFreeDraw(scene.world());
    });
}

}  // namespace content

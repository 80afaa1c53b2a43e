#include "content/level_stage.h"

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/palette.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/camera_shake.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/spline/spline.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"

namespace content {

using namespace engine;

// The camera looks down on the arena at a slight angle, far enough that the whole
// 10 x 10 floor fits the portrait width with a margin.
void BuildCamera() {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 18.6f, -6.4f};
    cam.transform().SetEulerAngles({70, 0, 0});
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
}

game::FreeDraw& BuildFreeDraw(World& world) {
    GameObject& drawer = GameObject::Create("FreeDraw");
    game::FreeDraw& draw = drawer.AddComponent<game::FreeDraw>();
    draw.drawLayer = DRAW_LAYERS;
    draw.foodLayer = FOOD_LAYERS;
    draw.lineOriginal = world.LoadTemplate<LineRenderer>("Line");
    draw.obstacleOriginal = world.LoadTemplate("SegmentObstacle");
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

// The game's scenes. "Gameplay" is the hub every return to play reloads; "Main" holds
// the start-up object; the other scenes exist so that every scene request works.
#include "content/scenes.h"

#include "content/layers.h"
#include "content/level_builder.h"
#include "content/palette.h"
#include "content/prefabs.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/spline/spline.h"
#include "game/core/game_manager.h"
#include "game/core/scene_master.h"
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
    c.background = palette::kSky;
    c.backgroundBottom = palette::kSkyBottom;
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
    if (GameObject* wall = world.LoadTemplate("WallTemplate"))
        world.Instantiate(*wall, &drawer.transform()).SetName("WallTemplate");
    return draw;
}

void RegisterHandPlacedLevelScene(const std::string& name, const LevelDesign& design) {
    World::RegisterScene(name, [design](Scene& scene) {
        BuildCamera();
        GameObject& root = GameObject::Create("Gameplay");
        game::Gameplay& gp = root.AddComponent<game::Gameplay>();
        GameObject& level = GameObject::Create("Level", &root.transform());
        BuildLevel(level, design);
        gp.freeDraw = &BuildFreeDraw(scene.world());
    });
}

namespace {

void BuildGameplay(Scene& scene) {
    BuildCamera();
    BuildEnvironment();
    GameObject& root = GameObject::Create("Gameplay");
    game::Gameplay& gp = root.AddComponent<game::Gameplay>();
    World& world = scene.world();
    for (const LevelDesign& design : Levels())
        if (auto* level =
                world.LoadTemplate<game::Level>("Levels/" + std::to_string(design.number)))
            gp.levels.emplace_back(level);

    gp.freeDraw = &BuildFreeDraw(world);

    BuildLevelInterface(scene, gp);
}

}  // namespace

void RegisterScenes() {
    World::RegisterScene("Gameplay", BuildGameplay);
    World::RegisterScene("Main", [](Scene&) {
        GameObject::Create("GameManager").AddComponent<game::GameManager>();
    });
    // Scenes with no content of their own yet; requests for them still work.
    for (game::SceneID id : {game::SceneID::Home, game::SceneID::Result, game::SceneID::RewardSkin,
                             game::SceneID::RewardArena, game::SceneID::ChestRoom,
                             game::SceneID::Settings, game::SceneID::Shop}) {
        const std::string name = game::SceneName(id);
        World::RegisterScene(name, [name](Scene&) { GameObject::Create(name + " Root"); });
    }
}

}  // namespace content

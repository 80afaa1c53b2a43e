#include "content/prefabs.h"

#include <cmath>

#include "content/art/ant_figure.h"
#include "content/art/skins.h"
#include "content/key_prefab.h"
#include "content/layers.h"
#include "content/palette.h"
#include "engine/graphics/figure_renderer.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "engine/spline/spline.h"
#include "game/level/ant.h"
#include "game/level/puff_effect.h"
#include "game/progression/ant_outfit.h"

namespace content {

using namespace engine;

GameObject& AddShape(GameObject& parent, const char* name, BuiltinMesh mesh, Color color,
                     Vector3 position, Vector3 scale, Vector3 eulerDegrees) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.layer = parent.layer;
    go.transform().localPosition = position;
    go.transform().localScale = scale;
    go.transform().SetLocalEulerAngles(eulerDegrees);
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.builtin = mesh;
    r.material = Material::Lit(color);
    return go;
}

namespace {

// The ant: a chocolate-brown three-part body on six legs, 0.4 units long, walking on a
// kinematic sphere that touches food and spikes but never another ant.
void BuildAnt(GameObject& root) {
    root.tag = "Ant";
    root.layer = LAYER_CHARACTER;
    NavAgent& agent = root.AddComponent<NavAgent>();
    agent.speed = 2.4f;
    agent.angularSpeed = 540;
    agent.acceleration = 16;
    agent.radius = 0.12f;
    agent.height = 0.2f;
    agent.stoppingDistance = 0;
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    SphereCollider& col = root.AddComponent<SphereCollider>();
    col.radius = 0.14f;
    col.center = {0, 0.12f, 0};

    // One figure shared by every ant, drawn with every other ant in a few instanced
    // batches: the plain ant, or the selected skin's figure once the ant is made.
    root.AddComponent<FigureRenderer>().figure = std::make_shared<AntFigure>(ClassicAntLook());
    root.AddComponent<game::AntOutfit>();

    GameObject& holder = GameObject::Create("Holder", &root.transform());
    holder.layer = LAYER_CHARACTER;
    holder.transform().localPosition = {0, 0.26f, 0.05f};
    GameObject& fx = GameObject::Create("ExplodeFX", &root.transform());
    fx.transform().localPosition = {0, 0.12f, 0};
    for (int i = 0; i < 6; ++i) {
        const float a = i * 1.0472f;
        AddShape(fx, "Puff", BuiltinMesh::Sphere, i % 2 ? palette::kSpike : Color::Rgb(0xffc2a8),
                 {0.12f * std::cos(a), 0.05f * (i % 3), 0.12f * std::sin(a)}, Vector3(0.09f));
    }
    fx.AddComponent<game::PuffEffect>();

    game::Ant& ant = root.AddComponent<game::Ant>();
    ant.holder = &holder;
    ant.explodeFX = &fx;
}

// The wall every stroke copies: a spline of two nodes and the mesh laid along it.
void BuildWallTemplate(GameObject& root) {
    root.layer = LAYER_WALL;
    Spline& spline = root.AddComponent<Spline>();
    spline.AddNode(SplineNode({0, 0, 0}, {0, 0, 1}));
    spline.AddNode(SplineNode({0, 0, 1}, {0, 0, 1}));
    SplineMesh& mesh = root.AddComponent<SplineMesh>();
    mesh.color = palette::kWall;
    // A placeholder the drawer strips from every copy: the wall starts bare.
    GameObject& preview = AddShape(root, "Preview", BuiltinMesh::Box, palette::kWall,
                                   {0, 0.15f, 0.5f}, {0.2f, 0.3f, 1.0f});
    preview.layer = LAYER_WALL;
}

}  // namespace

void RegisterPrefabs(World& world) {
    world.RegisterTemplate("Ant", BuildAnt);
    RegisterKeyTemplate(world);
    world.RegisterTemplate("WallTemplate", BuildWallTemplate);
    world.RegisterTemplate("Line", [](GameObject& root) {
        LineRenderer& line = root.AddComponent<LineRenderer>();
        line.width = 0.06f;
        line.color = palette::kLine;
        line.endColor = palette::kLine;
        line.facing = Vector3(0);  // a camera-facing strip over the wall
    });
    // A little dust where a wall point lands: four specks in the floor's colours that
    // swell and vanish (the drawer plays them from a pool).
    world.RegisterTemplate("WallDust", [](GameObject& root) {
        for (int i = 0; i < 4; ++i) {
            const float a = 0.6f + i * 1.5708f;
            AddShape(root, "Speck", BuiltinMesh::Sphere,
                     i % 2 ? palette::kFloorEdge : palette::kWall,
                     {0.14f * std::cos(a), 0.04f + 0.03f * (i % 2), 0.14f * std::sin(a)},
                     Vector3(0.09f));
        }
        root.AddComponent<game::PuffEffect>().duration = 0.35f;
        root.SetActive(false);
    });
    // Obstacle mode: one stretched block per segment stands in for the wall until release.
    world.RegisterTemplate("SegmentObstacle", [](GameObject& root) {
        root.layer = LAYER_WALL;
        root.transform().localScale = {0.2f, 0.3f, 1.0f};
        root.SetActive(false);
        BoxCollider& box = root.AddComponent<BoxCollider>();
        box.center = {0, 0.5f, 0};
        root.AddComponent<NavObstacle>();
        AddShape(root, "Block", BuiltinMesh::Box, palette::kWall, {0, 0.5f, 0}, Vector3(1));
    });
}

}  // namespace content

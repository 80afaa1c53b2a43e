/*
 * Sets up two photo stands, one for skins and one for arenas, under one shared light. Each stand
 * has a camera drawing into its own named texture and a CaptureSkin root, whose children are
 * copies of the catalogue's templates renamed after their items. The arenas' stand adds a patch of
 * level with parts marked by ArenaPart kind. No image is drawn or saved here; the caller gets both
 * captures to run. The templates must be registered beforehand, because an entry without one is
 * left out.
 */
#include "content/preview_studio.h"

#include <cmath>

#include "content/art/arenas.h"
#include "content/art/skins.h"
#include "content/layers.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/figure_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/progression/arena_part.h"

namespace content {

using namespace engine;

namespace {

// Each capture stands on its own, far from the others.
const Vector3 SKINS_AT{0, 0, 0};
// The 100 units between the stands exceed both far clips (20 for skins, 60 for arenas), so neither
// camera sees the other's subject.
const Vector3 ARENAS_AT{100, 0, 0};

// Returns the renderer instead of the object, so the caller can still adjust the material and Mark
// can reach the object through it.
MeshRenderer& Shape(GameObject& parent, const char* name, BuiltinMesh mesh, Color color, Vector3 at,
                    Vector3 scale) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().localPosition = at;
    go.transform().localScale = scale;
    MeshRenderer& r = go.AddComponent<MeshRenderer>();
    r.builtin = mesh;
    r.material = Material::Lit(color);
    return r;
}

void Mark(MeshRenderer& r, game::ArenaPart::Kind kind) {
    r.gameObject().AddComponent<game::ArenaPart>().kind = kind;
}

// A corner of a level for the arenas to dress: floor with its edge, a block, an ant hole
// with a few ants, the food.
void BuildArenaPatch(GameObject& parent) {
    // Centred at -0.5 and 1 high, the floor has its top at y = 0, the height the ants stand on.
    MeshRenderer& floor =
        Shape(parent, "Floor", BuiltinMesh::Box, Color::Rgb(0xf3d9a4), {0, -0.5f, 0}, {6, 1, 4});
    floor.material.specular = 0.05f;
    floor.material.worldUvScale = 0.5f;
    floor.textureName = "floor_tiles";
    Mark(floor, game::ArenaPart::Kind::Floor);
    // The edge is 0.1 thick around z = -2.05, so it meets the floor's near side at z = -2; its top
    // is also y = 0 (-0.6 + 0.6).
    Mark(Shape(parent, "Edge", BuiltinMesh::Box, Color::Rgb(0xd9b677), {0, -0.6f, -2.05f},
               {6.2f, 1.2f, 0.1f}),
         game::ArenaPart::Kind::Edge);
    Mark(Shape(parent, "Block", BuiltinMesh::Box, Color::Rgb(0x7cc474), {1.6f, 0.3f, 0.6f},
               {1.4f, 0.6f, 0.6f}),
         game::ArenaPart::Kind::Block);
    // The cap spans y 0.595 to 0.645, sunk slightly into the block's top at 0.6 and 0.015 wider on
    // each side, so no faces coincide.
    Mark(Shape(parent, "BlockTop", BuiltinMesh::Box, Color::Rgb(0x98d98c), {1.6f, 0.62f, 0.6f},
               {1.43f, 0.05f, 0.63f}),
         game::ArenaPart::Kind::BlockTop);
    Mark(Shape(parent, "Mound", BuiltinMesh::Cylinder, Color::Rgb(0xc79a6a), {-1.6f, 0.02f, 0.2f},
               {0.75f, 0.02f, 0.75f}),
         game::ArenaPart::Kind::HoleRim);
    // Raised 0.01 above the mound, or the wider disc would cover it. It gets no Mark and so
    // carries no ArenaPart.
    Shape(parent, "Mouth", BuiltinMesh::Cylinder, Color::Rgb(0x4a3426), {-1.6f, 0.03f, 0.2f},
          {0.42f, 0.02f, 0.42f});
    // Steps of 1.3 radians put the five crumbs at 0 to 5.2, just short of a full turn (6.28), so
    // none overlaps the first. Odd ones sit 0.04 higher.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 1.3f;
        Shape(parent, "Crumb", BuiltinMesh::Sphere, Color::Rgb(i % 2 ? 0xff9f43 : 0xffd447),
              {0.2f + 0.18f * std::cos(a), 0.15f + 0.04f * static_cast<float>(i % 2),
               -0.7f + 0.18f * std::sin(a)},
              Vector3(0.28f));
    }
    // One figure serves all three ants; they differ only in place and heading (60, 110 and 160
    // degrees).
    auto figure = std::make_shared<AntFigure>(ClassicAntLook());
    const Vector3 ants[] = {{-0.9f, 0, 0.0f}, {-0.4f, 0, -0.5f}, {-0.2f, 0, 0.4f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& ant = GameObject::Create("Ant", &parent.transform());
        ant.transform().localPosition = ants[i];
        ant.transform().SetLocalEulerAngles({0, 60.0f + 50.0f * static_cast<float>(i), 0});
        ant.AddComponent<FigureRenderer>().figure = figure;
    }
}

game::CaptureSkin& BuildArenaCapture(World& world, const std::filesystem::path& dataPath) {
    GameObject& patch = GameObject::Create("ArenaPatch");
    patch.transform().localPosition = ARENAS_AT;
    BuildArenaPatch(patch);
    GameObject& cam = GameObject::Create("Camera");
    cam.tag = "MainCamera";  // the arenas paint the main camera's sky
    cam.transform().localPosition = ARENAS_AT + Vector3(0, 3.3f, -4.6f);
    // LookAt comes after the position is set, since the direction is worked out from where the
    // camera stands.
    cam.transform().LookAt(ARENAS_AT + Vector3(0, 0, 0.2f));
    Camera& c = cam.AddComponent<Camera>();
    c.lens.fieldOfView = 40;
    c.lens.nearClip = 0.1f;
    c.lens.farClip = 60;
    c.targetTexture = "arena_capture";
    c.targetWidth = 384;
    c.targetHeight = 256;

    GameObject& root = GameObject::Create("ArenaCapture");
    root.transform().localPosition = ARENAS_AT;
    game::CaptureSkin& capture = root.AddComponent<game::CaptureSkin>();
    capture.cam = &c;
    capture.savePath = "Arenas/Preview";
    capture.dataPath = dataPath;
    for (const ArenaDesign& arena : Arenas()) {
        GameObject* look = world.LoadTemplate("Arenas/" + arena.name);
        // An arena without a template gets no child, and the others are still built.
        if (!look) continue;
        world.Instantiate(*look, &root.transform()).SetName(arena.name);
    }
    return capture;
}

void BuildLight(World&) {
    GameObject& env = GameObject::Create("Environment");
    RenderSettings& rs = env.AddComponent<RenderSettings>();
    rs.light.direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.55f));
    rs.light.intensity = 1.05f;
    // With fog off, distance does not tint the subjects of either stand.
    rs.fog.mode = FogMode::Off;
}

game::CaptureSkin& BuildSkinCapture(World& world, const std::filesystem::path& dataPath) {
    GameObject& root = GameObject::Create("SkinCapture");
    root.transform().localPosition = SKINS_AT;
    // The camera is created without a parent, which leaves the skins as the only children of the
    // capture's root.
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().localPosition = SKINS_AT + Vector3(0.55f, 0.46f, 0.8f);
    cam.transform().LookAt(SKINS_AT + Vector3(0, 0.11f, -0.02f));
    Camera& c = cam.AddComponent<Camera>();
    // The camera is about 1.05 units from its target, so 30 degrees on a square image covers about
    // 0.56 units there: room for an ant 0.4 long.
    c.lens.fieldOfView = 30;
    c.lens.nearClip = 0.05f;
    c.lens.farClip = 20;
    c.targetTexture = "skin_capture";
    c.targetWidth = c.targetHeight = 256;
    c.background = Color::Rgb(0xfffaf0);
    c.backgroundBottom = Color::Rgb(0xffe6bf);

    game::CaptureSkin& capture = root.AddComponent<game::CaptureSkin>();
    capture.cam = &c;
    capture.savePath = "Skins/Preview";
    capture.dataPath = dataPath;
    for (const SkinDesign& skin : Skins()) {
        GameObject* model = world.LoadTemplate("Skins/" + skin.name);
        if (!model) continue;
        // Only the "Model" child is copied, not the whole template, so each skin's template must
        // have a child of that name.
        GameObject* part = &model->transform().Find("Model")->gameObject();
        GameObject& child = world.Instantiate(*part, &root.transform());
        child.SetName(skin.name);
        // The template's own scale is dropped, so that every skin is framed at the same scale.
        child.transform().localScale = Vector3(1.0f);
        // A model without a FigureRenderer on its own object is kept as it is.
        if (auto* figure = child.GetComponent<FigureRenderer>()) figure->walkInPlace = 0;
    }
    return capture;
}

}  // namespace

// The braces evaluate left to right, so the skins' stand is built first and is element 0; the
// arenas' is element 1.
std::vector<game::CaptureSkin*> BuildPreviewStudio(World& world,
                                                   const std::filesystem::path& dataPath) {
    BuildLight(world);
    return {&BuildSkinCapture(world, dataPath), &BuildArenaCapture(world, dataPath)};
}

}  // namespace content

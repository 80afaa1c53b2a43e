// The arenas' looks and scenery. The floor is 10 x 10 around the origin with its top at
// y = 0; the camera looks down on it from above its near side (-Z). What lies beyond the
// far side hides behind the top bar, so the scenery is laid out below: the props' z
// values here measure how far beyond the floor's edge they stand, and BuildArena puts
// them that far past the near edge, where they show under the floor.
#include "content/art/arenas.h"

#include <cmath>

#include "content/layers.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/core/environment_settings.h"
#include "game/progression/arena_look.h"

namespace content {

using engine::BuiltinMesh;
using engine::Color;
using engine::Vector3;

namespace {

Color Hex(uint32_t rgb) {
    return Color::Rgb(rgb);
}

ArenaProp Prop(BuiltinMesh mesh, uint32_t rgb, Vector3 at, Vector3 scale, Vector3 euler = {},
               bool unlit = false) {
    return {mesh, Hex(rgb), at, scale, euler, unlit};
}

// A round bush or rock of three spheres.
void Clump(std::vector<ArenaProp>& out, uint32_t rgb, uint32_t dark, Vector3 at, float size) {
    // Offsets and sizes grow with `size` while `at` stays fixed. At 0.8 the dark sphere sits 0.2
    // to the side and 0.08 lower, half hidden, like a shaded side.
    out.push_back(Prop(BuiltinMesh::Sphere, dark, at + Vector3(0.25f, -0.1f, 0.1f) * size,
                       Vector3(0.8f, 0.6f, 0.8f) * size));
    out.push_back(Prop(BuiltinMesh::Sphere, rgb, at, Vector3(1, 0.8f, 1) * size));
    out.push_back(Prop(BuiltinMesh::Sphere, rgb, at + Vector3(-0.35f, -0.15f, -0.1f) * size,
                       Vector3(0.7f, 0.55f, 0.7f) * size));
}

// A tree: a trunk and a cone or ball of leaves.
void Tree(std::vector<ArenaProp>& out, uint32_t leaves, uint32_t trunk, Vector3 at, float h,
          bool pine) {
    // The cylinder's Y scale is half its height, so the trunk runs from `at` up to 0.4 h.
    out.push_back(Prop(BuiltinMesh::Cylinder, trunk, at + Vector3(0, h * 0.2f, 0),
                       {h * 0.12f, h * 0.2f, h * 0.12f}));
    if (pine) {
        out.push_back(Prop(BuiltinMesh::Cone, leaves, at + Vector3(0, h * 0.3f, 0),
                           {h * 0.55f, h * 0.5f, h * 0.55f}));
        out.push_back(Prop(BuiltinMesh::Cone, leaves, at + Vector3(0, h * 0.6f, 0),
                           {h * 0.4f, h * 0.45f, h * 0.4f}));
    } else {
        // The ball spans 0.35 h to 0.95 h, so its bottom swallows the trunk's top. For h = 2.2
        // that is 0.77 to 2.09, over a trunk ending at 0.88.
        out.push_back(
            Prop(BuiltinMesh::Sphere, leaves, at + Vector3(0, h * 0.65f, 0), Vector3(h * 0.6f)));
    }
}

// A lollipop: a stick and a disc of candy facing the camera.
void Lollipop(std::vector<ArenaProp>& out, uint32_t candy, Vector3 at, float h) {
    out.push_back(Prop(BuiltinMesh::Cylinder, 0xfff6f0, at + Vector3(0, h * 0.35f, 0),
                       {h * 0.06f, h * 0.35f, h * 0.06f}));
    out.push_back(Prop(BuiltinMesh::Cylinder, candy, at + Vector3(0, h * 0.85f, 0),
                       {h * 0.5f, h * 0.06f, h * 0.5f}, {70, 0, 0}));
    out.push_back(Prop(BuiltinMesh::Torus, 0xffffff, at + Vector3(0, h * 0.85f, -h * 0.02f),
                       Vector3(h * 0.32f), {70, 0, 0}));
}

// Builds the arenas in a fixed order. Each block fills one design and pushes a copy, so a change
// made to the local after its push_back is lost. A field left unset keeps ArenaDesign's default,
// as the fog range does everywhere but in snow. Each floorTexture must match a sprite name in
// RegisterFloorTextures, and each name becomes part of a template's key in RegisterArenas.
std::vector<ArenaDesign> MakeArenas() {
    std::vector<ArenaDesign> arenas;
    auto make = [](const char* name) {
        ArenaDesign a;
        a.name = name;
        return a;
    };

    ArenaDesign sand = make("sand");
    sand.floor = Hex(0xf3d9a4);
    sand.edge = Hex(0xd9b677);
    sand.block = Hex(0x7cc474);
    sand.blockTop = Hex(0x98d98c);
    sand.holeRim = Hex(0xc79a6a);
    sand.floorTexture = "floor_tiles";
    sand.skyTop = Hex(0x9fd6ee);
    sand.skyBottom = Hex(0xfbeed3);
    sand.ground = Hex(0xeccb8f);
    sand.fogColor = Hex(0xfbeed3);
    sand.light = Hex(0xfff4e6);
    sand.ambientSky = Hex(0xcfe3ff);
    sand.ambientGround = Hex(0x8a7f78);
    // Two flat stones, then a cactus of three capsules: a column at x 4.2 and two arms 0.35 to
    // either side, leaning 50 degrees in opposite directions. BuildArena's squeeze in x brings the
    // arms to 0.252 from the column.
    sand.props = {
        Prop(BuiltinMesh::Sphere, 0xd8b27a, {-6.2f, -0.3f, 6.4f}, {1.1f, 0.5f, 0.8f}),
        Prop(BuiltinMesh::Sphere, 0xc9a06a, {6.4f, -0.35f, 5.9f}, {0.8f, 0.4f, 0.7f}),
        Prop(BuiltinMesh::Capsule, 0x5fae5a, {4.2f, 0.4f, 7.6f}, {0.45f, 0.75f, 0.45f}),
        Prop(BuiltinMesh::Capsule, 0x5fae5a, {4.55f, 0.5f, 7.6f}, {0.22f, 0.3f, 0.22f},
             {0, 0, -50}),
        Prop(BuiltinMesh::Capsule, 0x5fae5a, {3.85f, 0.6f, 7.6f}, {0.2f, 0.26f, 0.2f}, {0, 0, 50})};
    arenas.push_back(sand);

    ArenaDesign meadow = make("meadow");
    meadow.floor = Hex(0x9fdc6e);
    meadow.edge = Hex(0x6f9f3f);
    meadow.block = Hex(0xc98b52);
    meadow.blockTop = Hex(0xe0a86e);
    meadow.holeRim = Hex(0x8a6a3c);
    meadow.floorTexture = "floor_lawn";
    meadow.skyTop = Hex(0x7fcaf5);
    meadow.skyBottom = Hex(0xe6f7d2);
    meadow.ground = Hex(0x79c25a);
    meadow.fogColor = Hex(0xe6f7d2);
    meadow.light = Hex(0xfff8e0);
    meadow.ambientSky = Hex(0xd4efff);
    meadow.ambientGround = Hex(0x5e8a48);
    Clump(meadow.props, 0x4fa845, 0x3b8a38, {-6.0f, 0.2f, 6.3f}, 1.0f);
    Clump(meadow.props, 0x5cb84f, 0x3b8a38, {5.9f, 0.1f, 6.8f}, 0.8f);
    Tree(meadow.props, 0x58b84c, 0x8a5a2b, {-3.2f, -0.2f, 8.2f}, 2.2f, false);
    for (int i = 0; i < 5; ++i) {
        // x runs -5.8, -2.9, 0, 2.9, 5.8. The depth repeats every three flowers (5.7, 6.0, 6.3)
        // and the colour every two, which breaks up the row.
        const float x = -5.8f + 2.9f * static_cast<float>(i);
        meadow.props.push_back(Prop(BuiltinMesh::Sphere, i % 2 ? 0xff7eb6 : 0xffe14d,
                                    {x, 0.05f, 5.7f + 0.3f * static_cast<float>(i % 3)},
                                    Vector3(0.22f)));
    }
    arenas.push_back(meadow);

    ArenaDesign snow = make("snow");
    snow.floor = Hex(0xf4f8ff);
    snow.edge = Hex(0xb8cfe8);
    snow.block = Hex(0x9fd3f5);
    snow.blockTop = Hex(0xe8f6ff);
    snow.holeRim = Hex(0xa6b9cf);
    snow.floorTexture = "floor_snow";
    snow.skyTop = Hex(0xb9d9f2);
    snow.skyBottom = Hex(0xf3f7ff);
    snow.ground = Hex(0xe9f1fb);
    snow.fogColor = Hex(0xf3f7ff);
    // Distances for the linear fog that BuildArena sets up: none before 18, full from 42 on.
    snow.fogStart = 18;
    snow.fogEnd = 42;
    snow.light = Hex(0xf2f6ff);
    snow.lightIntensity = 0.95f;
    snow.ambientSky = Hex(0xdbe9ff);
    snow.ambientGround = Hex(0xa9b8cc);
    snow.ambientIntensity = 0.55f;
    Tree(snow.props, 0x3f8a6a, 0x6b4a2b, {-6.3f, -0.3f, 6.8f}, 2.4f, true);
    Tree(snow.props, 0x4a9a78, 0x6b4a2b, {6.2f, -0.4f, 7.3f}, 2.0f, true);
    Clump(snow.props, 0xffffff, 0xe3ecf7, {2.5f, -0.1f, 6.2f}, 0.8f);
    Clump(snow.props, 0xffffff, 0xe3ecf7, {-2.8f, -0.15f, 6.5f}, 0.6f);
    arenas.push_back(snow);

    ArenaDesign night = make("night");
    night.floor = Hex(0x5a6aa8);
    night.edge = Hex(0x2f3a6b);
    night.block = Hex(0x7d5fc0);
    night.blockTop = Hex(0xa58cf0);
    night.holeRim = Hex(0x3c3566);
    night.floorTexture = "floor_flags";
    night.skyTop = Hex(0x141a3d);
    night.skyBottom = Hex(0x3b3f7a);
    night.ground = Hex(0x232a55);
    night.fogColor = Hex(0x2c3166);
    night.light = Hex(0xc8d4ff);
    night.lightIntensity = 0.9f;
    night.ambientSky = Hex(0x6c7fd6);
    night.ambientGround = Hex(0x2a2450);
    night.ambientIntensity = 0.6f;
    for (int i = 0; i < 4; ++i) {
        const float x = -6 + 4.0f * static_cast<float>(i);
        // Heights alternate between 0.5 and 0.7 while x steps by 4 from -6 to 6. For h = 0.5 the
        // stem runs from -0.1 to 0.3.
        const float h = 0.5f + 0.2f * static_cast<float>(i % 2);
        night.props.push_back(Prop(BuiltinMesh::Cylinder, 0xe8e0ff,
                                   {x, h * 0.4f - 0.1f, 6.0f + 0.5f * static_cast<float>(i % 2)},
                                   {0.14f, h * 0.4f, 0.14f}));
        // The cap's centre is at 0.8 h and its underside 0.15 lower, just below the stem's top at
        // 0.8 h - 0.1, so the two join. Being unlit, it keeps its full colour under the night's
        // light.
        night.props.push_back(Prop(BuiltinMesh::Sphere, i % 2 ? 0x7ff7ff : 0xff8ff0,
                                   {x, h * 0.8f, 6.0f + 0.5f * static_cast<float>(i % 2)},
                                   {0.55f, 0.3f, 0.55f}, {}, true));
    }
    arenas.push_back(night);

    ArenaDesign candy = make("candy");
    candy.floor = Hex(0xffc2dc);
    candy.edge = Hex(0xf07ab0);
    candy.block = Hex(0x8fe0f0);
    candy.blockTop = Hex(0xffffff);
    candy.holeRim = Hex(0xb86a4a);
    candy.floorTexture = "floor_stripes";
    candy.skyTop = Hex(0xffb8e0);
    candy.skyBottom = Hex(0xfff0d6);
    candy.ground = Hex(0xffd6ea);
    candy.fogColor = Hex(0xfff0f4);
    candy.light = Hex(0xfff0f8);
    candy.ambientSky = Hex(0xffe0f0);
    candy.ambientGround = Hex(0xb87a9a);
    Lollipop(candy.props, 0xff5fa2, {-5.8f, -0.2f, 6.4f}, 2.2f);
    Lollipop(candy.props, 0x5bc0ff, {5.6f, -0.2f, 6.9f}, 1.8f);
    Lollipop(candy.props, 0xffd24a, {1.6f, -0.2f, 7.8f}, 1.6f);
    for (int i = 0; i < 4; ++i) {
        const uint32_t colours[] = {0x7ee08a, 0xff8a5c, 0xa58cf0, 0xffe14d};
        candy.props.push_back(Prop(
            BuiltinMesh::Sphere, colours[i],
            {-2.8f + 1.6f * static_cast<float>(i), 0.1f, 5.8f + 0.2f * static_cast<float>(i % 2)},
            {0.45f, 0.4f, 0.45f}));
    }
    arenas.push_back(candy);

    ArenaDesign stone = make("stone");
    stone.floor = Hex(0xc9cdd4);
    stone.edge = Hex(0x8c929c);
    stone.block = Hex(0x8fa06a);
    stone.blockTop = Hex(0xa8bd7c);
    stone.holeRim = Hex(0x6e6a66);
    stone.floorTexture = "floor_flags";
    stone.skyTop = Hex(0xa8c4d8);
    stone.skyBottom = Hex(0xe8ecef);
    stone.ground = Hex(0x9aa3ad);
    stone.fogColor = Hex(0xe8ecef);
    stone.light = Hex(0xfff6ea);
    stone.ambientSky = Hex(0xd6e2ec);
    stone.ambientGround = Hex(0x6d7078);
    Clump(stone.props, 0x9ea4ad, 0x7d838c, {-6.1f, 0.0f, 6.5f}, 1.1f);
    // Lies on top of the first clump, whose middle sphere reaches up to 0.44 (half of 0.8 x 1.1),
    // and repeats the colour of the arena's blocks.
    Clump(stone.props, 0x8fa06a, 0x708a50, {-5.6f, 0.45f, 6.2f}, 0.45f);
    Clump(stone.props, 0xa9aeb6, 0x848a93, {6.0f, -0.1f, 6.9f}, 0.9f);
    Clump(stone.props, 0x9ea4ad, 0x7d838c, {1.8f, -0.2f, 6.4f}, 0.6f);
    arenas.push_back(stone);

    ArenaDesign autumn = make("autumn");
    autumn.floor = Hex(0xe0a872);
    autumn.edge = Hex(0x9a5c34);
    autumn.block = Hex(0xd9643a);
    autumn.blockTop = Hex(0xf08a4a);
    autumn.holeRim = Hex(0x7a4a2a);
    autumn.floorTexture = "floor_planks";
    autumn.skyTop = Hex(0xf5b27a);
    autumn.skyBottom = Hex(0xfde9c8);
    autumn.ground = Hex(0xc9783c);
    autumn.fogColor = Hex(0xfde3c0);
    autumn.light = Hex(0xffe2b8);
    autumn.ambientSky = Hex(0xffdcb8);
    autumn.ambientGround = Hex(0x8a5a3a);
    Tree(autumn.props, 0xf08a2a, 0x6b4a2b, {-6.2f, -0.3f, 7.0f}, 2.3f, false);
    Tree(autumn.props, 0xd9442a, 0x6b4a2b, {6.3f, -0.3f, 7.5f}, 2.0f, false);
    for (int i = 0; i < 2; ++i) {
        const float x = i ? 2.6f : -2.2f;
        autumn.props.push_back(
            Prop(BuiltinMesh::Sphere, 0xff8a1f, {x, 0.2f, 6.0f}, {0.75f, 0.55f, 0.75f}));
        // The stalk runs from 0.45 to 0.65 and the ball's top is at 0.475, so the stalk is rooted
        // in it.
        autumn.props.push_back(
            Prop(BuiltinMesh::Cylinder, 0x4a7a2a, {x, 0.55f, 6.0f}, {0.08f, 0.1f, 0.08f}));
    }
    arenas.push_back(autumn);

    ArenaDesign lagoon = make("lagoon");
    lagoon.floor = Hex(0xffe7b0);
    lagoon.edge = Hex(0xe8c07a);
    lagoon.block = Hex(0x4fc0b0);
    lagoon.blockTop = Hex(0x7fe0d0);
    lagoon.holeRim = Hex(0xc9a06a);
    lagoon.floorTexture = "floor_tiles";
    lagoon.skyTop = Hex(0x6fd0f5);
    lagoon.skyBottom = Hex(0xd8f6ff);
    lagoon.ground = Hex(0x2fb8d0);
    lagoon.fogColor = Hex(0xd8f6ff);
    lagoon.light = Hex(0xfffbe8);
    lagoon.ambientSky = Hex(0xd0f4ff);
    lagoon.ambientGround = Hex(0x3a8a9a);
    // Must come before the loop below, as the assignment replaces the whole list. The first prop's
    // z of -0.4 cancels the shift in BuildArena (0.4 - 0.4 = 0), which centres the disc under the
    // floor; at y -1.15 it lies just above the ground at -1.3. The second prop is a trunk leaning
    // 12 degrees.
    lagoon.props = {
        Prop(BuiltinMesh::Cylinder, 0xffe0a0, {0, -1.15f, -0.4f}, {15.5f, 0.05f, 13.5f}),
        Prop(BuiltinMesh::Cylinder, 0xb07a4a, {5.6f, 1.0f, 6.6f}, {0.22f, 1.2f, 0.22f},
             {0, 0, -12})};
    for (int i = 0; i < 5; ++i) {
        // Five leaves at steps of 72 degrees around the trunk's top. Leaning the 1.2 of trunk
        // above its centre by 12 degrees moves the top 0.25 sideways and puts it about 2.17 high,
        // hence the ring's centre at x 5.85 and y 2.2. The leaf at i = 1 lands at x 6.07, z 7.27.
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        lagoon.props.push_back(Prop(BuiltinMesh::Sphere, 0x3faa4a,
                                    {5.85f + 0.7f * std::cos(a), 2.2f, 6.6f + 0.7f * std::sin(a)},
                                    {1.2f, 0.14f, 0.5f}, {0, -glm::degrees(a), -20}));
    }
    arenas.push_back(lagoon);
    return arenas;
}

// Fills a root object with one arena: an ArenaLook with the colours and lights, an
// EnvironmentSettings with the fog, a model light, then the ground and the props as children. It
// is called from the templates that RegisterArenas stores and reads nothing but the design, so
// each instance of an arena is set up alike.
void BuildArena(engine::GameObject& root, const ArenaDesign& a) {
    game::ArenaLook& look = root.AddComponent<game::ArenaLook>();
    look.floor = a.floor;
    look.floorTexture = a.floorTexture;
    look.edge = a.edge;
    look.block = a.block;
    look.blockTop = a.blockTop;
    look.holeRim = a.holeRim;
    look.skyTop = a.skyTop;
    look.skyBottom = a.skyBottom;
    // One direction for all arenas: down, a little towards -X and away from the camera. The
    // numbers give only the direction, so they are brought to unit length.
    look.light.direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.55f));
    look.light.color = a.light;
    look.light.intensity = a.lightIntensity;
    look.ambient.sky = a.ambientSky;
    look.ambient.ground = a.ambientGround;
    look.ambient.intensity = a.ambientIntensity;

    // The fog and the sun come from the arena's environment settings: the fog at the
    // first frame, the sun from a model light the look copies onto the scene's sun.
    game::EnvironmentSettings& env = root.AddComponent<game::EnvironmentSettings>();
    env.fog = true;
    env.fogMode = game::EnvironmentSettings::FogKind::Linear;
    env.fogColor = a.fogColor;
    env.fogStart = a.fogStart;
    env.fogEnd = a.fogEnd;
    env.overrideLightSettings = true;
    engine::GameObject& model = engine::GameObject::Create("Light Model", &root.transform());
    // Direction, colour and intensity repeat those of look.light above; keep the two in step so
    // that the sun matches the look.
    model.transform().localRotation = engine::LookRotation(look.light.direction);
    engine::Light& sun = model.AddComponent<engine::Light>();
    sun.color = a.light;
    sun.intensity = a.lightIntensity;
    model.SetActive(false);  // a model only: it lights nothing itself

    // The land below the floor, out to the fog.
    engine::GameObject& ground = engine::GameObject::Create("Ground", &root.transform());
    ground.transform().localPosition = {0, -1.3f, 0};
    ground.transform().localScale = {8, 1, 8};
    engine::MeshRenderer& g = ground.AddComponent<engine::MeshRenderer>();
    g.builtin = BuiltinMesh::Plane;
    // Assigning the material replaces all of it, so the changes to specular and shadows must
    // follow.
    g.material = engine::Material::Lit(a.ground);
    g.material.specular = 0;
    g.material.castShadows = false;
    // Maps design positions into the scene: x is squeezed by 0.72, and z is flipped to the near
    // side and pushed 0.4 further out. The sand arena's stone at x 6.4, z 5.9 lands at x 4.61, z
    // -6.3, which is 1.3 past the floor's edge at -5. Scale and rotation are taken as written, so
    // the parts of a prop draw closer together in x but do not shrink. Names count from 1.
    for (std::size_t i = 0; i < a.props.size(); ++i) {
        const ArenaProp& p = a.props[i];
        engine::GameObject& prop =
            engine::GameObject::Create("Prop " + std::to_string(i + 1), &root.transform());
        // The band under the floor is narrower than the floor seen from the camera.
        prop.transform().localPosition = {p.position.x * 0.72f, p.position.y, -p.position.z - 0.4f};
        prop.transform().localScale = p.scale;
        prop.transform().SetLocalEulerAngles(p.eulerDegrees);
        engine::MeshRenderer& r = prop.AddComponent<engine::MeshRenderer>();
        r.builtin = p.mesh;
        r.material = p.unlit ? engine::Material::Unlit(p.color) : engine::Material::Lit(p.color);
        r.material.specular = 0.15f;
    }
}

// A 64 x 64 tileable pattern of two greys (255 and `dark`) from a predicate.
template <class Pattern>
engine::Image Tiles(uint8_t dark, Pattern light) {
    // A pattern whose period divides 64, such as the checker's, meets itself at the edges when the
    // image repeats.
    engine::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The predicate may return a bool or a number; anything but zero gives 255.
            const uint8_t v = light(x, y) ? 255 : dark;
            image.Set(x, y, {v, v, v, 255});
        }
    return image;
}

}  // namespace

// Built on the first call and kept for the rest of the program, shared by every World, so the list
// is const and references to its designs stay valid.
const std::vector<ArenaDesign>& Arenas() {
    static const std::vector<ArenaDesign> arenas = MakeArenas();
    return arenas;
}

// Stores one recipe per arena under a key such as "Arenas/sand"; BuildArena runs later, when a
// template is used. The lambda holds its own copy of the design.
void RegisterArenas(engine::World& world) {
    for (const ArenaDesign& arena : Arenas())
        world.RegisterTemplate("Arenas/" + arena.name,
                               [arena](engine::GameObject& root) { BuildArena(root, arena); });
}

// Draws the six floor patterns and adds them under the names the designs give in floorTexture.
// Rename a sprite here and there together; "floor_tiles" and "floor_flags" each serve two arenas.
void RegisterFloorTextures(engine::Renderer& renderer) {
    const engine::TextureOptions tiled{true, true, true};
    // Soft checker tiles (sand, lagoon).
    renderer.AddSprite("floor_tiles",
                       Tiles(238, [](int x, int y) { return (x / 32 + y / 32) % 2; }), tiled);
    // Mown lawn: broad stripes.
    renderer.AddSprite("floor_lawn", Tiles(226, [](int x, int) { return (x / 32) % 2; }), tiled);
    // Snow: a faint sparkle of dots.
    renderer.AddSprite("floor_snow",
                       Tiles(236,
                             [](int x, int y) {
                                 // Dark where either sum is a multiple of its prime, about 6
                                 // pixels in 100. Two different primes keep the dots from forming
                                 // one plain grid.
                                 return !((x * 7 + y * 13) % 29 == 0 || (x * 11 + y * 5) % 37 == 0);
                             }),
                       tiled);
    // Flagstones: two slabs per tile, offset by half a slab, with grout lines.
    renderer.AddSprite("floor_flags",
                       Tiles(205,
                             [](int x, int y) {
                                 // The second row is shifted by 16: grout falls at x 0, 1, 32 and
                                 // 33 in row 0, and at x 16, 17, 48 and 49 in row 1.
                                 const int row = y / 32, ox = (x + row * 16) % 32;
                                 return !(y % 32 < 2 || ox < 2);
                             }),
                       tiled);
    // Candy stripes across the tile.
    renderer.AddSprite("floor_stripes", Tiles(226, [](int x, int y) { return ((x + y) / 16) % 2; }),
                       tiled);
    // Planks: long boards with their joints staggered.
    renderer.AddSprite("floor_planks",
                       Tiles(218,
                             [](int x, int y) {
                                 // Four boards of 16 pixels, each shifted 24 more than the one
                                 // before, put the joints at x 0, 40, 16 and 56, so those of
                                 // neighbouring boards stay apart, also across the tile's edge.
                                 const int board = y / 16, joint = (x + board * 24) % 64;
                                 return !(y % 16 < 1 || joint < 1);
                             }),
                       tiled);
}

}  // namespace content

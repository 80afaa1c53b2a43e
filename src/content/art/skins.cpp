// The skins' looks. Accessory positions and sizes are in body lengths of figure space
// (+Z towards the head, +Y up, the ground at y = 0): the head's centre is at
// (0, 0.18, 0.27) and its top near y = 0.27; the gaster's centre at (0, 0.19, -0.27),
// 0.34 wide, 0.30 high and 0.46 long.
#include "content/art/skins.h"

#include <cmath>

#include "content/palette.h"
#include "engine/graphics/figure_renderer.h"

namespace content {

using engine::BuiltinMesh;
using engine::Color;
using engine::Vector3;

namespace {

// Skins shown on their own walk on the spot at this pace (world units per second).
constexpr float PREVIEW_WALK = 0.35f;

// The braces fill AntAccessory by position, so this must follow the order of its fields. Angles
// are in degrees.
AntAccessory Part(BuiltinMesh mesh, uint32_t rgb, Vector3 position, Vector3 scale,
                  Vector3 euler = Vector3(0)) {
    return {mesh, Color::Rgb(rgb), position, scale, euler};
}

// Gives every skin the same length. Skins that want their own gaster, eyes or pupils set them on
// the returned look afterwards.
AntLook Base(uint32_t body, uint32_t limbs) {
    AntLook look;
    look.length = ANT_LENGTH;
    look.SetBody(Color::Rgb(body));
    look.SetLimbs(Color::Rgb(limbs));
    return look;
}

// A flat cylinder: a brim or a disc, `diameter` across and `height` high.
AntAccessory Disc(uint32_t rgb, Vector3 centre, float diameter, float height) {
    // The cylinder mesh is two units tall and one across, hence half the height but the whole
    // diameter.
    return Part(BuiltinMesh::Cylinder, rgb, centre, {diameter, height / 2, diameter});
}

// A band around the gaster, across the body at z.
AntAccessory Band(uint32_t rgb, float z, float width, float height, float thickness) {
    // The quarter turn about X lays the cylinder's axis along the body, so its local Z scale
    // becomes the band's height and its Y scale the thickness.
    return Part(BuiltinMesh::Cylinder, rgb, {0, 0.19f, z}, {width, thickness / 2, height},
                {90, 0, 0});
}

// Each look is copied into the list, so it must be complete before its push_back. The order is the
// catalogue's, and classic has to stay first because ClassicAntLook takes the front entry.
std::vector<SkinDesign> MakeSkins() {
    std::vector<SkinDesign> skins;

    AntLook classic = Base(0x2b1d16, 0x1c130e);
    skins.push_back({"classic", classic});

    AntLook ember = Base(0xd63a2f, 0x4a1510);
    ember.gaster = Color::Rgb(0xff6b35);
    // The flame's bases at y 0.29 to 0.3 are sunk in the gaster, whose top is at 0.34. Negative X
    // angles lean the cones towards the tail, and the smaller yellow cone stands within the orange
    // one.
    ember.accessories = {
        Part(BuiltinMesh::Cone, 0xff8a1f, {0, 0.29f, -0.3f}, {0.22f, 0.32f, 0.22f}, {-30, 0, 0}),
        Part(BuiltinMesh::Cone, 0xffd84a, {0, 0.3f, -0.28f}, {0.13f, 0.24f, 0.13f}, {-30, 0, 0}),
        Part(BuiltinMesh::Cone, 0xff5a2a, {0.06f, 0.29f, -0.36f}, {0.1f, 0.2f, 0.1f}, {-40, 0, 20}),
        Part(BuiltinMesh::Cone, 0xff5a2a, {-0.06f, 0.29f, -0.36f}, {0.1f, 0.2f, 0.1f},
             {-40, 0, -20}),
    };
    skins.push_back({"ember", ember});

    AntLook leafy = Base(0x3f9a4a, 0x234f22);
    leafy.gaster = Color::Rgb(0x2f8a40);
    // The vein shares the leaf's angles and lies 0.015 higher, so it follows the blade; turn both
    // together.
    leafy.accessories = {
        Part(BuiltinMesh::Sphere, 0xd4f05a, {0.02f, 0.33f, 0.2f}, {0.3f, 0.045f, 0.46f},
             {-38, 30, 12}),
        Part(BuiltinMesh::Box, 0x7fb52e, {0.02f, 0.345f, 0.2f}, {0.014f, 0.014f, 0.4f},
             {-38, 30, 12}),
        Part(BuiltinMesh::Cylinder, 0x6a4a1e, {-0.05f, 0.39f, 0.06f}, {0.018f, 0.06f, 0.018f},
             {-50, 25, 0}),
    };
    skins.push_back({"leafy", leafy});

    AntLook bumble = Base(0x2a2220, 0x1a1412);
    bumble.gaster = Color::Rgb(0xffc93c);
    // The stripes must be slightly larger than the gaster where they cross it. Taken as an
    // ellipsoid, it is about 0.319 wide at z -0.19 (0.08 from its centre, half length 0.23), and
    // the band there is 0.335. The wings mirror each other: x, yaw and roll change sign.
    bumble.accessories = {
        Band(0x2a2220, -0.19f, 0.335f, 0.295f, 0.05f),
        Band(0x2a2220, -0.33f, 0.33f, 0.29f, 0.05f),
        Part(BuiltinMesh::Sphere, 0xe6f5ff, {-0.1f, 0.29f, 0.0f}, {0.14f, 0.02f, 0.26f},
             {0, -28, -18}),
        Part(BuiltinMesh::Sphere, 0xe6f5ff, {0.1f, 0.29f, 0.0f}, {0.14f, 0.02f, 0.26f},
             {0, 28, 18}),
    };
    skins.push_back({"bumble", bumble});

    AntLook ladybug = Base(0x1e1a1a, 0x141010);
    ladybug.gaster = Color::Rgb(0xe63b2e);
    // The spots follow the gaster's curve, so their y falls from 0.318 near the front to 0.3 at
    // the tail; moving one along the body means adjusting its height.
    ladybug.accessories = {
        Part(BuiltinMesh::Box, 0x1e1a1a, {0, 0.336f, -0.27f}, {0.014f, 0.02f, 0.36f}),
        Part(BuiltinMesh::Sphere, 0x1e1a1a, {-0.075f, 0.318f, -0.19f}, {0.075f, 0.03f, 0.075f}),
        Part(BuiltinMesh::Sphere, 0x1e1a1a, {0.075f, 0.318f, -0.19f}, {0.075f, 0.03f, 0.075f}),
        Part(BuiltinMesh::Sphere, 0x1e1a1a, {-0.09f, 0.31f, -0.33f}, {0.07f, 0.03f, 0.07f}),
        Part(BuiltinMesh::Sphere, 0x1e1a1a, {0.09f, 0.31f, -0.33f}, {0.07f, 0.03f, 0.07f}),
        Part(BuiltinMesh::Sphere, 0x1e1a1a, {0, 0.3f, -0.44f}, {0.06f, 0.03f, 0.05f}),
    };
    skins.push_back({"ladybug", ladybug});

    AntLook gentleman = Base(0x3b2a22, 0x1f1612);
    // The red band is 0.218 across against the crown's 0.21, so it shows by 0.004 all round
    // instead of flickering in the same surface.
    gentleman.accessories = {
        Disc(0x1b1b24, {0, 0.275f, 0.26f}, 0.34f, 0.02f),
        Disc(0x1b1b24, {0, 0.375f, 0.26f}, 0.21f, 0.2f),
        Disc(0xc0392b, {0, 0.31f, 0.26f}, 0.218f, 0.04f),
        Part(BuiltinMesh::Sphere, 0xc0392b, {0, 0.13f, 0.2f}, {0.09f, 0.04f, 0.03f}),
    };
    skins.push_back({"gentleman", gentleman});

    AntLook knight = Base(0x4a3a30, 0x2a201a);
    knight.accessories = {
        Part(BuiltinMesh::Sphere, 0xc9d3de, {0, 0.235f, 0.235f}, {0.245f, 0.17f, 0.19f}),
        Part(BuiltinMesh::Box, 0x8c98a6, {0, 0.215f, 0.315f}, {0.17f, 0.012f, 0.03f}),
        Part(BuiltinMesh::Sphere, 0xe74c3c, {0, 0.35f, 0.18f}, {0.06f, 0.13f, 0.2f}, {-25, 0, 0}),
    };
    skins.push_back({"knight", knight});

    AntLook royal = Base(0x6b3fa0, 0x3a2258);
    royal.gaster = Color::Rgb(0x7d4cc0);
    // The jewel's z of 0.372 puts it on the gold band's front edge, at 0.26 + 0.11.
    royal.accessories = {
        Disc(0xffc83d, {0, 0.29f, 0.26f}, 0.22f, 0.055f),
        Part(BuiltinMesh::Sphere, 0xc0283a, {0, 0.27f, -0.12f}, {0.3f, 0.035f, 0.36f}, {-12, 0, 0}),
        Part(BuiltinMesh::LowSphere, 0xe8304a, {0, 0.29f, 0.372f}, Vector3(0.055f)),
    };
    // Five crown points, 72 degrees apart on a circle of radius 0.085, inside the band's 0.11.
    // Point 0 has sine 0 and cosine 1, so it stands at the front, at z 0.345. Their bases at y
    // 0.31 sink just below the band's top at 0.3175.
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        royal.accessories.push_back(Part(
            BuiltinMesh::Cone, 0xffc83d,
            {0.085f * std::sin(a), 0.31f, 0.26f + 0.085f * std::cos(a)}, {0.065f, 0.11f, 0.065f}));
    }
    skins.push_back({"royal", royal});

    AntLook explorer = Base(0xa06d3c, 0x5a3a1e);
    // The lid spans y 0.367 to 0.397 and overlaps the pack, which ends at 0.375, so no gap shows.
    // The bedroll's 90 degrees about Z lay it across the back, 0.22 long.
    explorer.accessories = {
        Part(BuiltinMesh::Box, 0x5b8c3a, {0, 0.3f, -0.06f}, {0.18f, 0.15f, 0.17f}),
        Part(BuiltinMesh::Box, 0x4a7430, {0, 0.382f, -0.06f}, {0.19f, 0.03f, 0.18f}),
        Part(BuiltinMesh::Cylinder, 0xc0392b, {0, 0.41f, -0.15f}, {0.07f, 0.11f, 0.07f},
             {0, 0, 90}),
        Disc(0xe3bd72, {0, 0.275f, 0.26f}, 0.36f, 0.016f),
        Part(BuiltinMesh::Sphere, 0xe3bd72, {0, 0.3f, 0.26f}, {0.21f, 0.13f, 0.21f}),
        Disc(0x8a5a2b, {0, 0.29f, 0.26f}, 0.215f, 0.03f),
    };
    skins.push_back({"explorer", explorer});

    AntLook frost = Base(0x8fd0f5, 0x3f7fae);
    frost.gaster = Color::Rgb(0x6fbbe8);
    frost.pupils = Color::Rgb(0x23466b);
    // The bobble's centre is just above the cap's top at 0.355, so it sits partly sunk in the
    // wool.
    frost.accessories = {
        Part(BuiltinMesh::Sphere, 0xf4f7ff, {0, 0.275f, 0.26f}, {0.235f, 0.16f, 0.235f}),
        Disc(0xe74c3c, {0, 0.245f, 0.26f}, 0.24f, 0.04f),
        Part(BuiltinMesh::Sphere, 0xe74c3c, {0, 0.37f, 0.26f}, Vector3(0.095f)),
        Part(BuiltinMesh::Torus, 0xe74c3c, {0, 0.17f, 0.15f}, Vector3(0.17f), {90, 0, 0}),
        Part(BuiltinMesh::Box, 0xe74c3c, {0.06f, 0.1f, 0.12f}, {0.05f, 0.12f, 0.02f}, {0, 0, -12}),
    };
    skins.push_back({"frost", frost});

    AntLook robo = Base(0xaab5c0, 0x5d6873);
    robo.gaster = Color::Rgb(0x8a96a3);
    robo.eyes = Color::Rgb(0x8ff7ff);
    robo.pupils = Color::Rgb(0x1f6bff);
    // The antenna bulbs are placed by hand at the figure's antennae and have to move if those do.
    // The two cylinders turned about Z put their flat faces to the sides of the head.
    robo.accessories = {
        Part(BuiltinMesh::LowSphere, 0xffe14d, {-0.17f, 0.33f, 0.52f}, Vector3(0.06f)),
        Part(BuiltinMesh::LowSphere, 0xffe14d, {0.17f, 0.33f, 0.52f}, Vector3(0.06f)),
        Part(BuiltinMesh::Box, 0x4a5560, {0, 0.33f, -0.27f}, {0.13f, 0.03f, 0.18f}),
        Part(BuiltinMesh::LowSphere, 0x3ddc84, {0, 0.35f, -0.22f}, Vector3(0.03f)),
        Part(BuiltinMesh::Cylinder, 0x5d6873, {-0.105f, 0.18f, 0.26f}, {0.045f, 0.015f, 0.045f},
             {0, 0, 90}),
        Part(BuiltinMesh::Cylinder, 0x5d6873, {0.105f, 0.18f, 0.26f}, {0.045f, 0.015f, 0.045f},
             {0, 0, 90}),
    };
    skins.push_back({"robo", robo});

    AntLook party = Base(0xff7eb6, 0x8a2b5c);
    party.gaster = Color::Rgb(0xff5fa2);
    // The hat's base at y 0.255 is sunk under the head's top, and 0.3 of height brings its tip to
    // 0.555, inside the bobble at 0.56.
    party.accessories = {
        Part(BuiltinMesh::Cone, 0x5bc0ff, {0, 0.255f, 0.26f}, {0.19f, 0.3f, 0.19f}),
        Disc(0xffe14d, {0, 0.31f, 0.26f}, 0.155f, 0.04f),
        Disc(0xffe14d, {0, 0.4f, 0.26f}, 0.09f, 0.035f),
        Part(BuiltinMesh::Sphere, 0xff5fa2, {0, 0.56f, 0.26f}, Vector3(0.085f)),
    };
    skins.push_back({"party", party});
    return skins;
}

}  // namespace

const std::vector<SkinDesign>& Skins() {
    // Built on the first call and unchanged after it, so references to the skins and their looks
    // stay valid.
    static const std::vector<SkinDesign> skins = MakeSkins();
    return skins;
}

const AntLook& ClassicAntLook() {
    return Skins().front().look;
}

void RegisterSkins(engine::World& world) {
    for (const SkinDesign& skin : Skins()) {
        // One figure per skin, shared by every object made from its template. The builder captures
        // the pointer by value, which keeps the figure alive after this loop ends.
        auto figure = std::make_shared<AntFigure>(skin.look);
        world.RegisterTemplate("Skins/" + skin.name, [figure](engine::GameObject& root) {
            engine::GameObject& model = engine::GameObject::Create("Model", &root.transform());
            engine::FigureRenderer& r = model.AddComponent<engine::FigureRenderer>();
            r.figure = figure;
            r.walkInPlace = PREVIEW_WALK;
        });
    }
}

}  // namespace content

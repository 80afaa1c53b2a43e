/*
 * Turns level records into object hierarchies and reports on the level being played. LoadLevels
 * fills the run's list, RegisterLevels makes one template per record from it, and each template's
 * builder runs BuildLevel, which calls a helper for each part of the level. Loading therefore has
 * to come before registering: a list that is still empty yields no templates. LevelSection is the
 * callback behind the report; it reads the running game's state and goes back to the list to find
 * the level's id.
 */
#include "content/level_builder.h"

#include <algorithm>
#include <cmath>

#include "content/guide_builder.h"
#include "content/hazard_prefabs.h"
#include "content/key_prefab.h"
#include "content/layers.h"
#include "content/palette.h"
#include "content/prefabs.h"
#include "engine/core/run_local.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "engine/platform/run_report.h"
#include "game/level/ant.h"
#include "game/level/food.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"
#include "game/level/ground.h"
#include "game/level/hole.h"
#include "game/level/key.h"
#include "game/level/level_hint.h"
#include "game/level/level_stars.h"
#include "game/progression/arena_part.h"

namespace content {

using namespace engine;

namespace {

// The run's level list, read when the run registers its content.
const RunLocal<std::vector<LevelDesign>> gLevels;

// The one writable way to the current run's list: LoadLevels changes it through here, while
// outside callers get it const from Levels().
std::vector<LevelDesign>& LevelList() {
    return gLevels.Get();
}

// The second number of a floor position is z, not height: (0, -3.5) becomes (0, y, -3.5).
Vector3 OnFloor(Vector2 p, float y = 0) {
    return {p.x, y, p.y};
}

GameObject& FloorPiece(GameObject& ground, const char* name) {
    GameObject& piece = GameObject::Create(name, &ground.transform());
    piece.layer = LAYER_GROUND;
    // A unit box whose top is the floor at y = 0; UpdateGround sets its x and z.
    piece.transform().localPosition = {0, -0.5f, 0};
    piece.AddComponent<BoxCollider>();
    MeshRenderer& r = piece.AddComponent<MeshRenderer>();
    r.builtin = BuiltinMesh::Box;
    r.material = Material::Lit(palette::kFloor);
    r.material.specular = 0.05f;
    r.material.smoothness = 0.2f;
    r.material.rim = 0;
    r.material.worldUvScale = 0.5f;  // one tile per world unit, lined up across the pieces
    r.textureName = "floor_tiles";
    piece.AddComponent<game::ArenaPart>().kind = game::ArenaPart::Kind::Floor;
    return piece;
}

// Makes everything the navigation surface is baked from, the floor pieces and the obstacles, as
// children of the one object that carries the surface. The skirt and the rim hang there too, but
// on layers outside NAV_LAYERS.
void BuildGround(GameObject& level, const LevelDesign& design) {
    GameObject& go = GameObject::Create("Ground", &level.transform());
    go.layer = LAYER_GROUND;
    game::Ground& ground = go.AddComponent<game::Ground>();
    NavSurface& surface = go.AddComponent<NavSurface>();
    surface.layerMask = NAV_LAYERS;
    ground.size = design.floorSize;
    ground.surface = &surface;

    GameObject& hole = GameObject::Create("Hole", &go.transform());
    hole.transform().localPosition = OnFloor(design.exitPosition);
    // The scale is the exit's half size, so in the hole's own units the opening runs from -1 to 1.
    // That is why the pit below is 2 wide: with a half size of 0.7 it comes out 1.4 units across,
    // the full exit.
    hole.transform().localScale = {design.exitHalfSize.x, 1, design.exitHalfSize.y};
    ground.hole = &hole.transform();
    // The pit seen through the gap, and a soft rim around it (sized in hole units).
    GameObject& pit =
        AddShape(hole, "Pit", BuiltinMesh::Box, palette::kPit, {0, -0.95f, 0}, {2, 0.1f, 2});
    pit.GetComponent<MeshRenderer>()->material = Material::Unlit(palette::kPit);

    ground.left = &FloorPiece(go, "Left").transform();
    ground.right = &FloorPiece(go, "Right").transform();
    ground.top = &FloorPiece(go, "Top").transform();
    ground.bottom = &FloorPiece(go, "Bottom").transform();
    // Has to wait until the size, the hole and all four pieces are assigned. Up to here the pieces
    // are unit boxes stacked at the same spot.
    ground.LayOutPieces();

    // A skirt under the floor gives the arena its thickness when seen from the camera.
    const Vector2 size = design.floorSize;
    // Sides 0 and 1 run along x at the -z and +z borders, sides 2 and 3 along z at the -x and +x
    // borders. On a 10 by 10 floor side 0 is centred at z = -5.05 and 0.1 thick, so it touches the
    // floor's border at -5 from outside. Its length of 10.2 reaches over the ends of its
    // neighbours and closes the corners.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float sign = side % 2 ? 1.0f : -1.0f;
        const Vector3 pos = alongX ? Vector3(0, -0.6f, sign * (size.y / 2 + 0.05f))
                                   : Vector3(sign * (size.x / 2 + 0.05f), -0.6f, 0);
        const Vector3 scale =
            alongX ? Vector3(size.x + 0.2f, 1.2f, 0.1f) : Vector3(0.1f, 1.2f, size.y + 0.2f);
        GameObject& edge = AddShape(go, "Edge", BuiltinMesh::Box, palette::kFloorEdge, pos, scale);
        edge.layer = LAYER_DEFAULT;  // looks only: navigation ignores it
        edge.AddComponent<game::ArenaPart>().kind = game::ArenaPart::Kind::Edge;
        // Its top is the rim the player sees around the floor, and a stroke may start
        // there: a thin slab the drawer's ray hits, on a layer the navigation ignores.
        GameObject& rim = GameObject::Create("Rim", &go.transform());
        rim.layer = LAYER_RIM;
        // Half the slab's height below zero, so that its top is level with the floor at y = 0.
        rim.transform().localPosition = {pos.x, -0.03f, pos.z};
        rim.transform().localScale = {scale.x, 0.06f, scale.z};
        rim.AddComponent<BoxCollider>();
    }

    for (size_t i = 0; i < design.obstacles.size(); ++i) {
        const BoxDesign& b = design.obstacles[i];
        GameObject& o = GameObject::Create("Obstacle " + std::to_string(i + 1), &go.transform());
        o.layer = LAYER_OBSTACLE;
        // Raised by half its height to stand on the floor: a block 0.6 high has its centre at 0.3.
        o.transform().localPosition = OnFloor(b.position, b.size.y / 2);
        o.transform().SetLocalEulerAngles({0, b.rotation, 0});
        o.transform().localScale = b.size;
        o.AddComponent<BoxCollider>();
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.builtin = BuiltinMesh::Box;
        r.material = Material::Lit(palette::kObstacle);
        o.AddComponent<game::ArenaPart>().kind = game::ArenaPart::Kind::Block;
        // The cap is a child of the scaled block, so its numbers are fractions of the block.
        // Dividing by the height cancels that scale and keeps the cap 0.08 units thick on every
        // block: for a height of 0.6 it is 0.133 times 0.6. The height must not be zero. The extra
        // 2 percent in x and z keeps the cap's sides from coinciding with the block's.
        AddShape(o, "Top", BuiltinMesh::Box, palette::kObstacleTop, {0, 0.5f, 0},
                 {1.02f, 0.08f / b.size.y, 1.02f})
            .AddComponent<game::ArenaPart>()
            .kind = game::ArenaPart::Kind::BlockTop;
    }
}

void BuildFood(GameObject& level, const LevelDesign& design) {
    GameObject& go = GameObject::Create("Food", &level.transform());
    go.layer = LAYER_FOOD;
    go.transform().localPosition = OnFloor(design.foodPosition);
    game::Food& food = go.AddComponent<game::Food>();
    SphereCollider& trigger = go.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    // The trigger grows with the pile: 5 pieces give a radius of 0.55, 20 give 0.85.
    trigger.radius = 0.45f + 0.02f * static_cast<float>(design.foodPieces);
    trigger.center = {0, 0.2f, 0};
    // A mound: rings of crumbs, each ring a little higher and smaller.
    int placed = 0;
    // Ring 0 holds one crumb and ring n holds 6n, so 7 crumbs fill two rings and 19 fill three.
    // Both loops test the count, so the last ring may stay partly filled: 5 crumbs are one in the
    // middle and four of the six places around it. With no pieces nothing is placed.
    for (int ring = 0; placed < design.foodPieces; ++ring) {
        const int inRing = ring == 0 ? 1 : 6 * ring;
        for (int k = 0; k < inRing && placed < design.foodPieces; ++k, ++placed) {
            // The extra 0.4 radians per ring turns each ring against the one inside it, so the
            // crumbs don't line up in spokes.
            const float a =
                6.2831853f * static_cast<float>(k) / static_cast<float>(inRing) + 0.4f * ring;
            // Rings are 0.24 apart while crumbs are scaled to 0.3. The height below falls from
            // 0.33 in the middle by 0.06 a ring, and stays at 0.15 from ring 3 outwards.
            const float r = 0.24f * static_cast<float>(ring);
            const Vector3 pos{r * std::cos(a),
                              0.15f + 0.06f * static_cast<float>(3 - std::min(ring, 3)),
                              r * std::sin(a)};
            GameObject& piece =
                AddShape(go, "Piece", BuiltinMesh::Sphere,
                         placed % 3 == 1 ? palette::kFoodAlt : palette::kFood, pos, Vector3(0.3f));
            piece.layer = LAYER_FOOD;
            piece.GetComponent<MeshRenderer>()->material.specular = 0.45f;
            food.pieces.emplace_back(&piece);
        }
    }
    // The crumbs are handed out from the top of the mound down.
    std::reverse(food.pieces.begin(), food.pieces.end());
}

// Every hole of the level gets the same `ant` as its original; only the place, the facing and the
// spawn rate differ.
void BuildHoles(GameObject& level, const LevelDesign& design, game::Ant* ant) {
    for (size_t i = 0; i < design.holes.size(); ++i) {
        const HoleDesign& h = design.holes[i];
        GameObject& go = GameObject::Create("AntHole " + std::to_string(i + 1), &level.transform());
        go.transform().localPosition = OnFloor(h.position);
        go.transform().SetLocalEulerAngles({0, h.facing, 0});
        game::Hole& hole = go.AddComponent<game::Hole>();
        hole.spawnRate = h.spawnRate;
        hole.antOriginal = ant;
        AddShape(go, "Mound", BuiltinMesh::Cylinder, palette::kAntHoleRim, {0, 0.02f, 0},
                 {0.75f, 0.02f, 0.75f})
            .AddComponent<game::ArenaPart>()
            .kind = game::ArenaPart::Kind::HoleRim;
        // As thick as the mound but 0.01 higher, so the dark mouth shows above it instead of being
        // buried in it.
        AddShape(go, "Mouth", BuiltinMesh::Cylinder, palette::kAntHole, {0, 0.03f, 0},
                 {0.42f, 0.02f, 0.42f});
    }
}

void BuildSpikes(GameObject& level, const LevelDesign& design) {
    for (size_t i = 0; i < design.spikes.size(); ++i) {
        const SpikeDesign& s = design.spikes[i];
        GameObject& go = GameObject::Create("Spikes " + std::to_string(i + 1), &level.transform());
        go.tag = "Spike";
        go.layer = LAYER_HAZARD;
        go.transform().localPosition = OnFloor(s.position);
        go.transform().SetLocalEulerAngles({0, s.rotation, 0});
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.isTrigger = true;
        // The bed's size goes into the collider and the shapes, not into the object's scale, which
        // would stretch the cones below along with it.
        box.size = {s.size.x, 0.3f, s.size.y};
        box.center = {0, 0.15f, 0};
        AddShape(go, "Bed", BuiltinMesh::Box, palette::kSpikeBase, {0, 0.02f, 0},
                 {s.size.x, 0.04f, s.size.y});
        // One cone for each full 0.25 units, and at least one, so a bed narrower than that still
        // shows a spike and the divisions below never meet a zero count.
        const int nx = std::max(1, static_cast<int>(s.size.x / 0.25f));
        const int nz = std::max(1, static_cast<int>(s.size.y / 0.25f));
        for (int x = 0; x < nx; ++x)
            for (int z = 0; z < nz; ++z) {
                // Centres each cone in its cell of the bed. A width of 1 gives four cells, with
                // cones at x = -0.375, -0.125, 0.125 and 0.375.
                const Vector3 p{(x + 0.5f) * s.size.x / nx - s.size.x / 2, 0.04f,
                                (z + 0.5f) * s.size.y / nz - s.size.y / 2};
                GameObject& cone = AddShape(go, "Spike", BuiltinMesh::Cone, palette::kSpike, p,
                                            {0.16f, 0.26f, 0.16f});
                cone.GetComponent<MeshRenderer>()->material.specular = 0.6f;
            }
    }
}

// Gives JSON null while there is no Gameplay. With a Gameplay but no level yet, the fields that
// depend on the level fall back to an empty name, a null id, zero or an empty list, so each of
// those keys is still present.
nlohmann::ordered_json LevelSection(World& world) {
    game::Gameplay* gp = game::Gameplay::Instance;
    if (!gp) return nullptr;
    nlohmann::ordered_json level;
    level["state"] = game::GameStateName(gp->State());
    level["number"] = gp->playedLevelNumber();
    level["template"] = gp->level() ? gp->level()->file : "";
    // The id is looked up by comparing file paths with the run's list; it stays null when no level
    // is loaded or none matches.
    level["id"] = nullptr;
    for (const LevelDesign& design : LevelList())
        if (gp->level() && design.path == gp->level()->file) level["id"] = design.id;
    game::Food* food = gp->food();
    level["pieces"] = food ? food->Pieces().size() : 0;
    // The level's key, when it has one: where it lies and whether an ant has taken it.
    if (gp->level())
        if (game::Key* key = gp->level()->gameObject().GetComponentInChildren<game::Key>()) {
            const Vector3 at = key->transform().position();
            // Whether the key is taken comes from a value shared by the Key class, not from the
            // key found here. The position is written as (x, z), as in the level files.
            level["key"] = {{"position", {at.x, at.z}}, {"taken", *game::Key::Holding}};
        }
    level["home"] = *game::Ant::CollectCount;
    int active = 0;
    for (game::Ant* a : world.FindObjectsOfType<game::Ant>()) (void)a, active++;
    const auto& st = *game::Ant::stats;
    level["ants"] = {
        {"released", st.released},
        {"active", active},
        {"hidden", {{"home", st.home}, {"spike", st.spike}, {"outOfView", st.outOfView}}}};
    if (game::FreeDraw* draw = gp->GetFreeDraw()) {
        level["walls"] = draw->stats.walls;
        level["pointsPerWall"] = draw->stats.pointsPerWall;
    }
    level["navUpdates"] = gp->navUpdates();
    level["par"] = gp->level() ? gp->level()->par : 0.0f;
    const game::LevelStars* stars = gp->GetComponent<game::LevelStars>();
    level["stars"] = stars ? stars->stars() : 0;
    // Present only after at least one star; a reader of the report can't count on this key.
    if (stars && stars->stars() > 0) level["winSeconds"] = stars->seconds();
    const game::LevelHint* hint = world.FindObjectOfType<game::LevelHint>(true);
    level["hint"] = hint && hint->used();
    level["hazards"] =
        gp->level() ? HazardsReport(gp->level()->gameObject()) : nlohmann::ordered_json::array();
    return level;
}

}  // namespace

// The Level component is filled in before the parts are built. Obstacles come with the ground, and
// the key is added only when the design has one.
void BuildLevel(GameObject& root, const LevelDesign& design) {
    game::Level& level = root.AddComponent<game::Level>();
    level.generateCollider = design.generateCollider;
    level.file = design.path;
    level.levelId = design.id;
    level.title = design.title;
    level.winWithin = design.winWithin;
    level.par = design.par;
    level.needsDrawing = design.needsDrawing;
    BuildGround(root, design);
    BuildFood(root, design);
    BuildHoles(root, design, root.world().LoadTemplate<game::Ant>("Ant"));
    BuildSpikes(root, design);
    BuildGuide(root, design);
    BuildHazards(root, design);
    if (design.key) {
        GameObject& key = GameObject::Create("Key", &root.transform());
        key.transform().localPosition = OnFloor(design.key->position);
        // Builds straight onto the placed child, so a level doesn't depend on the "Key" template
        // being registered.
        BuildKey(key);
    }
}

// The old list is cleared before reading, so a failed load leaves it empty instead of keeping
// levels from an earlier call.
Status LoadLevels(const AssetStore& assets) {
    std::vector<LevelDesign>& list = LevelList();
    list.clear();
    auto levels = LoadAllLevels(assets);
    if (!levels) return levels.status();
    list = std::move(*levels);
    return Status::Ok();
}

const std::vector<LevelDesign>& Levels() {
    return LevelList();
}

void RegisterLevels(World& world) {
    // The list is taken from the given world's run. Each template captures its own copy of the
    // design, so a later LoadLevels can clear the list without touching templates already
    // registered. The level with number 3 becomes "Levels/3".
    for (const LevelDesign& design : gLevels.Of(world))
        world.RegisterTemplate("Levels/" + std::to_string(design.number),
                               [design](GameObject& root) { BuildLevel(root, design); });
    RunReport::Of(world).Register("level", LevelSection);
}

}  // namespace content

/*
 * Turns the hazard entries of a level design into game objects under the level. BuildHazards
 * visits the entries in order and hands each to the builder for its type, which creates the
 * object, copies the design's numbers into a game component and adds the looks with AddShape. The
 * two patrols and the spinner share MoverBlock for body, footprint and shapes, while the ball and
 * the spider set up their own. HazardsReport later reads the level's children back, telling the
 * kinds apart by those game components, so no separate list of hazards is kept.
 */
#include "content/hazard_prefabs.h"

#include <cmath>
#include <type_traits>
#include <variant>

#include "content/layers.h"
#include "content/palette.h"
#include "content/prefabs.h"
#include "engine/nav/nav_blocker.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "game/level/ball.h"
#include "game/level/patrol.h"
#include "game/level/patrol_physic.h"
#include "game/level/spider_controller.h"
#include "game/level/spin_physic.h"

namespace content {

using namespace engine;

namespace {

const Color kMover = Color::Rgb(0x8e5ba8);
const Color kMoverTop = Color::Rgb(0xffc83d);
const Color kMoverStripe = Color::Rgb(0x3d2c5e);
const Color kBallRed = Color::Rgb(0xf0554d);
const Color kBallCream = Color::Rgb(0xfff4dc);
const Color kSpider = Color::Rgb(0x2f2338);
const Color kSpiderLeg = Color::Rgb(0x241a2b);
const Color kSpiderEye = Color::Rgb(0xff9f43);

// The rotation that turns +y onto the unit vector `to`.
Quaternion UpTo(const Vector3& to) {
    // The cross product is the axis to turn about, and for unit vectors its length is the sine of
    // the angle. Near zero the two are parallel and the axis can't be normalised, so that case
    // returns either no turn or a half turn.
    const Vector3 axis = glm::cross(kUp, to);
    const float s = glm::length(axis);
    if (s < 1e-6f) return to.y > 0 ? Quaternion(1, 0, 0, 0) : glm::angleAxis(3.14159265f, kRight);
    // Taking the angle from both sine and cosine covers 0 to 180 degrees. For `to` = +x the sine
    // is 1 and the cosine 0, giving 90 degrees about -z.
    return glm::angleAxis(std::atan2(s, glm::dot(kUp, to)), axis / s);
}

// Design points are flat: their second component becomes z, and height is given apart.
Vector3 OnFloor(Vector2 p, float y = 0) {
    return {p.x, y, p.y};
}

// A block of `size` (its origin on the floor under its middle) with a gold top striped in
// ink, a kinematic body and its footprint.
void MoverBlock(GameObject& go, Vector3 size) {
    go.layer = LAYER_MOVER;
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.size = size;
    // The origin is on the floor, so the box is raised by half its height: 0.6 high gives a centre
    // at 0.3 and a span from 0 to 0.6. The blocker below reuses size and centre to keep footprint
    // and collider the same.
    box.center = {0, size.y / 2, 0};
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    NavBlocker& blocker = go.AddComponent<NavBlocker>();
    blocker.size = size;
    blocker.center = box.center;
    AddShape(go, "Body", BuiltinMesh::Box, kMover, {0, size.y / 2, 0}, size);
    // The slab is 0.04 thick and centred 0.02 up, so it rests on the block. The stripes, centred
    // at 0.045 and 0.012 thick, start just inside it and stand 0.011 proud, which keeps their
    // faces from coinciding with the slab's.
    AddShape(go, "Top", BuiltinMesh::Box, kMoverTop, {0, size.y + 0.02f, 0},
             {size.x * 0.96f, 0.04f, size.z * 0.96f});
    // Hazard stripes across the top, one per 0.3 units of length.
    const int stripes = std::max(1, static_cast<int>(size.x / 0.3f) / 2);
    for (int i = 0; i < stripes; ++i) {
        // Centres of equal slices of the length: a block 2 long has three stripes, at about -0.67,
        // 0 and 0.67.
        const float x =
            (static_cast<float>(i) + 0.5f) / static_cast<float>(stripes) * size.x - size.x / 2;
        AddShape(go, "Stripe", BuiltinMesh::Box, kMoverStripe, {x, size.y + 0.045f, 0},
                 {std::min(0.12f, size.x / 6), 0.012f, size.z * 0.9f}, {0, 35, 0});
    }
}

}  // namespace

GameObject& BuildPatrol(GameObject& level, const PatrolDesign& d) {
    GameObject& go = GameObject::Create("Patrol", &level.transform());
    go.transform().localPosition = OnFloor(d.position);
    go.transform().SetLocalEulerAngles({0, d.rotation, 0});
    MoverBlock(go, d.size);
    game::Patrol& p = go.AddComponent<game::Patrol>();
    p.end = OnFloor(d.end);
    p.time = d.time;
    p.sleep = d.sleep;
    p.delay = d.delay;
    p.ease = d.ease;
    // The component is given the block's own transform to move, so collider, footprint and shapes
    // go along with it.
    p.move = &go.transform();
    return go;
}

// Same set-up as BuildPatrol, but the design gives a speed instead of a time, and there is no
// easing or transform to pass.
GameObject& BuildPatrolPhysic(GameObject& level, const PatrolPhysicDesign& d) {
    GameObject& go = GameObject::Create("PatrolPhysic", &level.transform());
    go.transform().localPosition = OnFloor(d.position);
    go.transform().SetLocalEulerAngles({0, d.rotation, 0});
    MoverBlock(go, d.size);
    game::PatrolPhysic& p = go.AddComponent<game::PatrolPhysic>();
    p.end = OnFloor(d.end);
    p.speed = d.speed;
    p.sleep = d.sleep;
    p.delay = d.delay;
    return go;
}

// Post and bar are both children of the level, so the bar's turning leaves the post alone. The
// post's centre height and y scale are equal because the cylinder mesh is two units tall: a bar
// 0.5 high gets 0.3 for both, and a post from 0 to 0.6. The bar is returned, as it carries the
// hazard's components.
GameObject& BuildSpinner(GameObject& level, const SpinPhysicDesign& d) {
    // The post stays; the bar on it turns.
    GameObject& post =
        AddShape(level, "SpinnerPost", BuiltinMesh::Cylinder, kMoverStripe,
                 OnFloor(d.position, d.size.y / 2 + 0.05f), {0.3f, d.size.y / 2 + 0.05f, 0.3f});
    post.layer = LAYER_DEFAULT;  // looks only
    GameObject& bar = GameObject::Create("Spinner", &level.transform());
    bar.transform().localPosition = OnFloor(d.position);
    bar.transform().SetLocalEulerAngles({0, d.rotation, 0});
    // The bar lies along its local x: length, height, thickness.
    MoverBlock(bar, {d.size.x, d.size.y, d.size.z});
    game::SpinPhysic& spin = bar.AddComponent<game::SpinPhysic>();
    spin.speed = d.speed;
    spin.delay = d.delay;
    return bar;
}

GameObject& BuildBall(GameObject& level, const BallDesign& d) {
    const float r = d.size / 2;
    GameObject& go = GameObject::Create("Ball", &level.transform());
    go.layer = LAYER_MOVER;
    // Unlike the blocks, the ball has its origin at its middle, which is why it starts one radius
    // up and its collider, blocker and shell have no offset. Size 0.8 puts it at height 0.4, just
    // touching the floor.
    go.transform().localPosition = OnFloor(d.position, r);
    SphereCollider& sphere = go.AddComponent<SphereCollider>();
    sphere.radius = r;
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.mass = d.mass;
    rb.drag = 0.4f;  // rolls to a stop soon after the finger lets go
    rb.angularDrag = 0.4f;
    NavBlocker& blocker = go.AddComponent<NavBlocker>();
    blocker.shape = NavBlocker::Shape::Cylinder;
    blocker.size = {d.size, d.size, d.size};
    blocker.center = {0, 0, 0};
    game::Ball& ball = go.AddComponent<game::Ball>();
    ball.rb = &rb;
    ball.rightForce = d.force;
    // A beach ball: cream with red bands, so its roll shows.
    AddShape(go, "Shell", BuiltinMesh::Sphere, kBallCream, {0, 0, 0}, Vector3(d.size));
    // A ring looks the same after half a turn, so yaws of 0, 60 and 120 degrees space the three
    // evenly. They are scaled slightly past the shell to show on its surface.
    for (int i = 0; i < 3; ++i)
        AddShape(go, "Band", BuiltinMesh::Torus, kBallRed, {0, 0, 0},
                 {d.size * 1.01f, d.size * 0.35f, d.size * 1.01f},
                 {0, 60.0f * static_cast<float>(i), 90});
    return go;
}

GameObject& BuildSpider(GameObject& level, const SpiderDesign& d, Vector2 floorSize) {
    GameObject& go = GameObject::Create("Spider", &level.transform());
    go.layer = LAYER_MOVER;
    go.transform().localPosition = OnFloor(d.position);
    go.transform().SetLocalEulerAngles({0, d.facing, 0});
    game::SpiderController& spider = go.AddComponent<game::SpiderController>();
    // A quick little spider: a unit a second on the level, four with Shift (the pull to
    // the surface keeps a third of each step's move at smoothness 2).
    spider._speed = 6;
    spider.smoothness = 2;
    spider.surfaceLayers = CRAWL_LAYERS;
    // The area is centred on the level's origin and kept 0.3 inside each edge: a floor 10 wide
    // allows x from -4.7 to 4.7.
    spider.walkArea = game::SpiderController::Area{-floorSize / 2.0f + Vector2(0.3f),
                                                   floorSize / 2.0f - Vector2(0.3f), 0};
    NavBlocker& blocker = go.AddComponent<NavBlocker>();
    blocker.shape = NavBlocker::Shape::Cylinder;
    blocker.size = {0.8f, 0.4f, 0.8f};
    blocker.center = {0, 0.2f, 0};

    // The body in spider space (origin at the feet, +z forward): abdomen behind, head
    // in front, four legs a side bent at the knee.
    AddShape(go, "Abdomen", BuiltinMesh::Sphere, kSpider, {0, 0.2f, -0.12f}, {0.34f, 0.28f, 0.4f});
    AddShape(go, "Head", BuiltinMesh::Sphere, kSpider, {0, 0.16f, 0.14f}, {0.22f, 0.18f, 0.22f});
    for (float side : {-1.0f, 1.0f})
        AddShape(go, "Eye", BuiltinMesh::LowSphere, kSpiderEye, {side * 0.05f, 0.21f, 0.23f},
                 Vector3(0.05f));
    // Leg pairs run front to back: hips at z 0.16, 0.06, -0.04 and -0.14, splayed 50, 20, -10 and
    // -40 degrees from straight sideways, so front legs reach forward and rear ones back.
    for (int i = 0; i < 4; ++i) {
        const float z = 0.16f - 0.1f * static_cast<float>(i);
        const float splay = 50.0f - 30.0f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            // Upper leg out and up to the knee, lower leg down to the floor.
            const float a = glm::radians(splay);
            const Vector3 hip{side * 0.08f, 0.17f, z};
            const Vector3 out{side * std::cos(a), 0, std::sin(a)};
            const Vector3 knee = hip + out * 0.2f + Vector3(0, 0.1f, 0);
            // The drop of 0.17 cancels the hip's height and puts the foot at 0, so change the two
            // together.
            const Vector3 foot = hip + out * 0.36f + Vector3(0, -0.17f, 0);
            for (auto [from, to] : {std::pair{hip, knee}, std::pair{knee, foot}}) {
                const Vector3 mid = (from + to) * 0.5f;
                const Vector3 dir = to - from;
                // Never zero with these offsets (about 0.22 for the upper part, 0.31 for the
                // lower), so the division below holds.
                const float len = glm::length(dir);
                GameObject& leg = AddShape(go, "Leg", BuiltinMesh::Cylinder, kSpiderLeg, mid,
                                           {0.035f, len / 2, 0.035f});
                // The cylinder stands along +y: turn it along the segment.
                leg.transform().localRotation = UpTo(dir / len);
            }
        }
    }
    return go;
}

// Each wall is 0.2 thick and centred 0.1 outside the edge, so its inner face lines up with the
// floor's edge. The extra 0.4 of length closes the corners: on a floor 10 wide, the walls along x
// reach 5.2 either way, level with the outer faces of the side walls.
void BuildBallFence(GameObject& level, Vector2 floorSize) {
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float sign = side % 2 ? 1.0f : -1.0f;
        GameObject& wall = GameObject::Create("BallFence", &level.transform());
        wall.layer = IGNORE_RAYCAST_LAYER;
        wall.transform().localPosition = alongX ? Vector3(0, 0.5f, sign * (floorSize.y / 2 + 0.1f))
                                                : Vector3(sign * (floorSize.x / 2 + 0.1f), 0.5f, 0);
        wall.transform().localScale =
            alongX ? Vector3(floorSize.x + 0.4f, 1, 0.2f) : Vector3(0.2f, 1, floorSize.y + 0.4f);
        // The collider keeps its default size and gets its dimensions from the scale above.
        wall.AddComponent<BoxCollider>();
    }
}

nlohmann::ordered_json HazardsReport(const GameObject& level) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Transform* child : level.transform().children()) {
        const GameObject& go = child->gameObject();
        // Only direct children are looked at, and those with none of these components, such as the
        // spinner's post or the fence, are left out. A new kind of hazard needs an entry here as
        // well as in BuildHazards.
        const char* kind = go.GetComponent<game::Patrol>()             ? "patrol"
                           : go.GetComponent<game::PatrolPhysic>()     ? "patrolPhysic"
                           : go.GetComponent<game::SpinPhysic>()       ? "spinPhysic"
                           : go.GetComponent<game::Ball>()             ? "ball"
                           : go.GetComponent<game::SpiderController>() ? "spider"
                                                                       : nullptr;
        if (!kind) continue;
        const Vector3 p = go.transform().position();
        // Millimetres are plenty, and keep the report readable.
        auto mm = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
        list.push_back({{"kind", kind}, {"position", {mm(p.x), mm(p.y), mm(p.z)}}});
    }
    return list;
}

void BuildHazards(GameObject& level, const LevelDesign& design) {
    bool ball = false;
    for (const HazardDesign& h : design.hazards) {
        std::visit(
            [&](const auto& d) {
                using T = std::decay_t<decltype(d)>;
                // `d` has a different type for each alternative, so the branches must be `if
                // constexpr` for the unmatched calls to be dropped at compile time. A type without
                // a branch still compiles, but builds nothing.
                if constexpr (std::is_same_v<T, PatrolDesign>) BuildPatrol(level, d);
                if constexpr (std::is_same_v<T, PatrolPhysicDesign>) BuildPatrolPhysic(level, d);
                if constexpr (std::is_same_v<T, SpinPhysicDesign>) BuildSpinner(level, d);
                if constexpr (std::is_same_v<T, BallDesign>) {
                    BuildBall(level, d);
                    ball = true;
                }
                if constexpr (std::is_same_v<T, SpiderDesign>)
                    BuildSpider(level, d, design.floorSize);
            },
            h);
    }
    // Done once after the loop, so several balls share one fence.
    if (ball) BuildBallFence(level, design.floorSize);
}

}  // namespace content

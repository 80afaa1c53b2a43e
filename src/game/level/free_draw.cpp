/*
 * Runs a stroke from press to release and keeps a record of what it built. A press clones the
 * template spline and polyline and opens a record; each accepted drag point then extends the
 * polyline, the wall mesh and, in obstacle mode, a row of blocks. The polyline reference doubles
 * as the drawing flag: once it is empty, dragging does nothing until the next press. Undo walks
 * the records from the newest back, so records and blocks must stay in drawing order.
 */
#include "game/level/free_draw.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/spline/spline.h"
#include "engine/ui/event_system.h"
#include "game/core/achievement_earned.h"
#include "game/core/cool_pool.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"
#include "game/level/gameplay.h"
#include "game/level/ground.h"

namespace game {

namespace {
constexpr float kRayLength = 100.0f;
}

void FreeDraw::Awake() {
    cam = engine::Camera::main();
    splineOriginal = gameObject().GetComponentInChildren<engine::Spline>(true);
    // The template itself stays switched off; StartLine switches on each copy it makes.
    if (engine::Spline* s = splineOriginal.Get()) s->gameObject().SetActive(false);
}

// Writes point only on Hit. Refused is kept apart from Miss because Update ends the line on a
// Miss, but on Refused merely skips the frame and lets the stroke go on.
FreeDraw::PointerResult FreeDraw::PointerTest(engine::Vector3& point) {
    engine::Camera* c = cam.Get();
    if (!c) c = engine::Camera::main();
    if (!c) return PointerResult::Miss;
    const engine::Ray ray = c->ScreenPointToRay(world().input().pointerPosition());
    engine::RayHit hit;
    if (!engine::Physics::Raycast(ray, hit, kRayLength, drawLayer)) return PointerResult::Miss;
    const int layer = hit.collider ? hit.collider->gameObject().layer : 0;
    // The mask keeps the shift within 32 bits. Layer 3, for example, tests bit value 8 of
    // foodLayer.
    if (foodLayer & (1u << (layer & 31))) return PointerResult::Refused;
    point = hit.point;
    return PointerResult::Hit;
}

void FreeDraw::Update() {
    engine::Input& input = world().input();
    engine::Vector3 p;
    if (input.GetPointerDown() && !engine::EventSystem::Of(world()).IsPointerOverInteractable()) {
        if (PointerTest(p) == PointerResult::Hit) StartLine(p + engine::Vector3(0.1f, 0, 0));
    }
    if (line && input.GetPointer()) {
        switch (PointerTest(p)) {
            case PointerResult::Miss:
                // Leaving the ground ends the stroke but keeps the wall built so far; coming back
                // with the finger still down adds nothing.
                line.Reset();
                break;
            case PointerResult::Refused:
                break;
            case PointerResult::Hit:
                // At most one point a frame: with segmentLength 0.5, a jump of 3 units adds one
                // point, not six, and a move of exactly 0.5 adds none.
                if (glm::distance(p, lastPoint) > segmentLength) AddPoint(p);
                break;
        }
    }
    // Runs on every release, even when no line was begun. In obstacle mode this is the only
    // rebuild a stroke gets, since AddPoint then leaves it out.
    if (input.GetPointerUp()) {
        line.Reset();
        if (Gameplay::Instance) Gameplay::Instance->UpdateNavMesh();
    }
}

void FreeDraw::StartLine(const engine::Vector3& s) {
    engine::Spline* original = splineOriginal.Get();
    Gameplay* gp = Gameplay::Instance;
    Ground* ground = gp ? gp->ground() : nullptr;
    // Tested before anything is created, so a failed start leaves no copy, record or count behind.
    if (!original || !ground) return;
    engine::GameObject& copy =
        world().Instantiate(original->gameObject(), transform().position(),
                            engine::Quaternion(1, 0, 0, 0), &ground->transform());
    // The new wall starts bare: nothing of the template's geometry comes with it.
    while (copy.transform().childCount() > 0) {
        engine::Transform* child = copy.transform().GetChild(0);
        // Detaching is what lowers childCount and lets the loop end, because Destroy only takes
        // effect at the end of the frame.
        child->SetParent(nullptr);
        world().Destroy(&child->gameObject());
    }
    copy.SetActive(true);
    spline = copy.GetComponent<engine::Spline>();
    wallMesh = copy.GetComponent<engine::SplineMesh>();
    // Set before AddPoint first calls CreateMeshes on this copy.
    if (engine::SplineMesh* m = wallMesh.Get()) m->generateCollider = GenerateCollider;
    if (engine::LineRenderer* lo = lineOriginal.Get()) {
        engine::GameObject& l = world().Instantiate(lo->gameObject(), transform().position(),
                                                    engine::Quaternion(1, 0, 0, 0), &transform());
        line = l.GetComponent<engine::LineRenderer>();
        if (engine::LineRenderer* lr = line.Get()) lr->SetPositionCount(0);
    }
    if (engine::Spline* sp = spline.Get(); sp && !sp->nodes.empty()) {
        // Only the first node is placed here, at the press; AddPoint moves the last node or
        // appends new ones.
        sp->nodes[0].position = s;
        sp->nodes[0].up = {0, 1, 0};
    }
    stats.walls++;
    stats.pointsPerWall.push_back(0);
    PostAchievement(this, MissionIds::DRAW_WALLS);
    SoundManager::Play(SFXConst::STROKE_START());
    Drawn d;
    d.wall = &copy;
    if (engine::LineRenderer* lr = line.Get()) d.line = &lr->gameObject();
    // The blocks to come start at the present end of the list. With 5 blocks standing, a stroke of
    // 3 segments gets first 5 and count 3, so indices 5 to 7.
    d.firstObstacle = obstacles.size();
    drawn_.push_back(d);
}

// Decides what counts as a wall: a press whose copy is gone or never built a mesh is bare.
bool FreeDraw::HasMesh(const Drawn& d) const {
    engine::GameObject* wall = d.wall.Get();
    const engine::SplineMesh* m = wall ? wall->GetComponent<engine::SplineMesh>() : nullptr;
    return m && m->isBuilt();
}

int FreeDraw::WallCount() const {
    int n = 0;
    for (const Drawn& d : drawn_) n += HasMesh(d) ? 1 : 0;
    return n;
}

// For the records wall, wall, tap, keep falls from 3 to 2 past the tap and then to 1, so the last
// two records go and the first stays.
bool FreeDraw::UndoLastWall() {
    // The last press that built something, and every bare press after it.
    size_t keep = drawn_.size();
    while (keep > 0 && !HasMesh(drawn_[keep - 1])) --keep;
    // Bare presses alone are left as they are, records included.
    if (keep == 0) return false;
    --keep;
    // Goes from the newest record down to keep, so each resize cuts blocks off the tail and the
    // indices of older records stay valid.
    for (size_t i = drawn_.size(); i-- > keep;) {
        const Drawn& d = drawn_[i];
        for (size_t k = d.firstObstacle; k < d.firstObstacle + d.obstacleCount; ++k)
            if (engine::GameObject* o = obstacles[k].Get()) {
                o->SetActive(false);  // out of the surface now; destroyed at the frame's end
                world().Destroy(o);
            }
        // The min stops resize from ever lengthening the list with empty references.
        obstacles.resize(std::min(obstacles.size(), d.firstObstacle));
        for (const engine::Ref<engine::GameObject>& part : {d.wall, d.line})
            if (engine::GameObject* go = part.Get()) {
                // Switched off first like the blocks, because the rebuild below runs before the
                // frame ends.
                go->SetActive(false);
                world().Destroy(go);
            }
    }
    drawn_.resize(keep);
    // With these references empty, a finger still down cannot add points to the wall just removed.
    line.Reset();
    spline.Reset();
    wallMesh.Reset();
    stats.undone++;
    if (Gameplay::Instance) Gameplay::Instance->UpdateNavMesh();
    return true;
}

void FreeDraw::PlayPointFX(const engine::Vector3& at) {
    engine::GameObject* fx = pointFX.Get();
    CoolPool* pool = fx ? CoolPool::Instance() : nullptr;
    if (!pool) return;
    // A point every half unit of a quick stroke: a few copies, reused as they finish.
    if (!pool->pooledDict.count(POINT_FX_POOL)) pool->Init(POINT_FX_POOL, *fx, 6);
    if (engine::GameObject* dust = pool->Spawn(POINT_FX_POOL)) dust->transform().SetPosition(at);
}

// Appends to the polyline first, since the block and the spline node below are both worked out
// from its new position count.
void FreeDraw::AddPoint(const engine::Vector3& d) {
    engine::LineRenderer* l = line.Get();
    if (!l) return;
    l->AddPoint(d);
    if (!stats.pointsPerWall.empty()) stats.pointsPerWall.back()++;
    SoundManager::Play(SFXConst::WALL_POINT());
    PlayPointFX(d);
    // The first point has no segment behind it, so n points give n - 1 blocks.
    if (createObstacle && l->positionCount() >= 2) {
        const engine::Vector3 a = l->GetPosition(l->positionCount() - 1);
        const engine::Vector3 b = l->GetPosition(l->positionCount() - 2);
        segmentObstacleDirection = a - b;
        if (engine::GameObject* proto = obstacleOriginal.Get()) {
            engine::GameObject& o = world().Instantiate(*proto, &transform());
            engine::Transform& t = o.transform();
            // Stretched to the segment's length and centred on its midpoint: from x = 1 to x = 3
            // the z scale is 2 and the centre x = 2. A prototype one unit long in z then spans it
            // exactly.
            t.localScale.z = glm::length(a - b);
            t.SetRotation(engine::LookRotation(a - b));
            t.SetPosition(a + 0.5f * (b - a));
            o.SetActive(true);
            cloneObstacle = &o;
            obstacles.emplace_back(&o);
            // Kept in step with the list, as undo finds a record's blocks by this count.
            if (!drawn_.empty()) drawn_.back().obstacleCount++;
        }
    }
    lastPoint = d;
    engine::Spline* sp = spline.Get();
    if (!sp) return;
    // If the template has two nodes, points 1 and 2 both set the second node, and point 3 is the
    // first to append one.
    if (l->positionCount() > static_cast<int>(sp->nodes.size()))
        sp->AddNode(engine::SplineNode(engine::Vector3(0), engine::Vector3(0)));
    sp->nodes.back().position = d;
    sp->nodes.back().up = {0, 1, 0};
    if (engine::SplineMesh* m = wallMesh.Get()) m->CreateMeshes();
    // Without blocks the surface is rebuilt at every point, after the mesh has taken in the new
    // node.
    if (!createObstacle && Gameplay::Instance) Gameplay::Instance->UpdateNavMesh();
}

}  // namespace game

// The wall drawer, driven through engine::Input at screen points seen through the level
// camera, with real physics and navigation.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_surface.h"
#include "engine/spline/spline.h"
#include "game/core/cool_pool.h"
#include "support/level_fixture.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;
using testing_support::LevelFixture;
using testing_support::OneHoleLevel;

namespace {

// Food and ants kept away from where the strokes go.
content::LevelDesign QuietLevel() {
    content::LevelDesign design = OneHoleLevel();
    design.foodPosition = {-3, 3.5f};
    design.holes[0].spawnRate = 30;
    return design;
}

class FreeDrawTest : public LevelFixture {
  protected:
    Gameplay& LoadQuiet() {
        Gameplay& gp = Load(QuietLevel());
        Step();
        return gp;
    }
    FreeDraw& draw() { return *Gameplay::Instance->GetFreeDraw(); }
    int navUpdates() const { return Gameplay::Instance->navUpdates(); }

    static Vector2 Screen(float x, float z) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint({x, 0, z});
        return {s.x, s.y};
    }
    // A screen point where the pointer ray meets nothing (the sky above the arena).
    Vector2 Sky() { return {world().screen().width * 0.5f, world().screen().height - 5.0f}; }

    void Down(float x, float z) {
        world().input().PointerDown(Screen(x, z));
        Step();
    }
    void Move(float x, float z) {
        world().input().PointerMove(Screen(x, z));
        Step();
    }
    void Up() {
        world().input().PointerUp(world().input().pointerPosition());
        Step();
    }
    // Press, drag in 0.2-unit steps through the points, release.
    void Stroke(std::initializer_list<Vector2> points) {
        auto it = points.begin();
        Down(it->x, it->y);
        Vector2 last = *it;
        for (++it; it != points.end(); ++it) {
            const int steps =
                std::max(1, static_cast<int>(std::ceil(glm::distance(last, *it) / 0.2f)));
            for (int k = 1; k <= steps; ++k) {
                const Vector2 p =
                    last + (*it - last) * (static_cast<float>(k) / static_cast<float>(steps));
                Move(p.x, p.y);
            }
            last = *it;
        }
        Up();
    }
    int LinePoints() {
        engine::LineRenderer* line = draw().line.Get();
        return line ? line->positionCount() : -1;
    }
    // The walls drawn so far: spline copies under the ground.
    std::vector<engine::Spline*> Walls() {
        return Gameplay::Instance->ground()->gameObject().GetComponentsInChildren<engine::Spline>();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 0.02f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(FreeDrawTest, APointNeedsMoreThanSegmentLengthOfFingerTravel) {
    struct Case {
        float travel;
        int added;
    };
    for (const Case& c : {Case{0.4f, 0}, Case{0.6f, 1}}) {
        LoadQuiet();
        Down(2, 0);  // far from the origin, so the press point is the line's first point
        ASSERT_EQ(LinePoints(), 1);
        Move(2 + c.travel, 0);
        EXPECT_EQ(LinePoints(), 1 + c.added) << c.travel;
        Up();
    }
}

// Each wall point plays a little dust where it lands, from a pool: a long stroke plays
// more at once than the pool holds and it grows; spent dust is played again.
TEST_F(FreeDrawTest, WallPointsPlayDustFromAPool) {
    LoadQuiet();
    auto dust = [&] {
        const auto& list = CoolPool::Instance()->pooledDict[FreeDraw::POINT_FX_POOL];
        std::vector<Vector3> playing;
        for (const auto& d : list)
            if (d && d->activeSelf()) playing.push_back(d->transform().position());
        return std::pair{playing, list.size()};
    };
    Down(2, -1);  // the press is the line's first point
    Move(2.6f, -1);
    const auto [two, pool] = dust();
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(glm::distance(two[1], draw().lastPoint), 0, 1e-4f) << "where the point landed";
    Up();
    StepSeconds(1);
    EXPECT_TRUE(dust().first.empty());
    Stroke({{-3, -2}, {3, -2}, {3, 2}});  // a point every half unit, 10 units in 0.8 s
    StepSeconds(1);
    const size_t grown = dust().second;
    EXPECT_GT(grown, pool);
    Stroke({{-3, 0}, {3, 0}});
    EXPECT_EQ(dust().second, grown) << "spent dust is played again, not copied";
}

// A tap (press and release in one frame) leaves a bare wall copy at the press: no
// point, one rebuild for the release, and a surface exactly as before. The copy still
// holds the template's second node, (0, 0, 1), which must carve nothing: a tap near the
// last point (the origin on a fresh level) once left an invisible barrier from the press
// to there.
TEST_F(FreeDrawTest, ATapAddsNoPointRebuildsOnceAndLeavesTheSurfaceAsItWas) {
    struct Case {
        const char* name;
        bool strokeFirst;  // tap within segmentLength of the end of a stroke
        Vector2 at;        // else tap here on a fresh level
    };
    const Case cases[] = {
        {"at the centre", false, {0.3f, 0.37f}},
        {"far from the last point", false, {2.0f, 1.0f}},
        {"near the last point", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gameplay& gp = LoadQuiet();
        Vector2 at = c.at;
        if (c.strokeFirst) {
            Stroke({{2, -2}, {3.2f, -2}});
            at = {draw().lastPoint.x + 0.2f, draw().lastPoint.z + 0.1f};
        }
        const size_t wallsBefore = Walls().size();
        const engine::NavMesh& mesh = *gp.surface()->mesh();
        // Across the line from the press to the template's second node.
        const Vector3 from{at.x + 0.1f, 0, at.y}, to{0, 0, 1};
        const Vector3 mid = (from + to) * 0.5f;
        const Vector3 side = glm::normalize(Vector3(-(to.z - from.z), 0, to.x - from.x)) * 0.6f;
        auto across = [&] {
            auto path = mesh.FindPath(mid - side, mid + side);
            return path.ok() && !path->partial ? path->Length() : -1.0f;
        };
        const float areaBefore = mesh.WalkableArea();
        const float acrossBefore = across();
        ASSERT_GT(acrossBefore, 0);
        const int before = navUpdates();

        world().input().PointerDown(Screen(at.x, at.y));
        world().input().PointerUp(Screen(at.x, at.y));
        Step();
        EXPECT_FALSE(draw().line) << "the release ends the line";
        auto walls = Walls();
        ASSERT_EQ(walls.size(), wallsBefore + 1);
        ExpectNear(walls.back()->nodes[0].position, {at.x + 0.1f, 0, at.y});
        EXPECT_EQ(draw().stats.pointsPerWall.back(), 0);
        EXPECT_EQ(navUpdates() - before, 1);
        EXPECT_FLOAT_EQ(mesh.WalkableArea(), areaBefore);
        EXPECT_NEAR(across(), acrossBefore, 1e-3f);

        // The ants see the same: no stroke, no barrier, a few seconds on.
        StepSeconds(0.5);
        EXPECT_FLOAT_EQ(gp.surface()->mesh()->WalkableArea(), areaBefore);
    }
}

TEST_F(FreeDrawTest, ANewLineTakesItsFirstPointOnlyAwayFromThePreviousLinesLast) {
    LoadQuiet();
    Stroke({{1, 0}, {2, 0}});
    const Vector3 last = draw().lastPoint;

    Down(last.x + 0.3f, 0);  // within segmentLength of the last point
    EXPECT_EQ(LinePoints(), 0);
    Move(last.x + 0.8f, 0);
    EXPECT_EQ(LinePoints(), 1);
    Up();

    Down(-2, 0);  // far from it
    EXPECT_EQ(LinePoints(), 1);
    ExpectNear(draw().lastPoint, {-2, 0, 0});
    Up();
    EXPECT_EQ(Walls().size(), 3u);
}

TEST_F(FreeDrawTest, TheFoodIsNoPlaceToStartOrGrowALine) {
    Gameplay& gp = LoadQuiet();
    const Vector3 food = gp.food()->transform().position();
    Down(food.x, food.z);
    EXPECT_FALSE(draw().line);
    Up();
    EXPECT_TRUE(Walls().empty());

    // A line dragged across the pile neither grows nor ends over it.
    Down(food.x + 1.5f, food.z);
    const int points = LinePoints();
    Move(food.x + 0.1f, food.z);
    EXPECT_EQ(LinePoints(), points);
    EXPECT_TRUE(draw().line);
    Move(food.x - 1.0f, food.z);
    EXPECT_EQ(LinePoints(), points + 1);
    Up();
}

TEST_F(FreeDrawTest, DraggingOffTheGroundEndsTheLineAndKeepsTheWall) {
    LoadQuiet();
    Down(1, 0);
    Move(1.6f, 0);
    Move(2.2f, 0);
    const size_t nodes = Walls()[0]->nodes.size();
    world().input().PointerMove(Sky());
    Step();
    EXPECT_FALSE(draw().line);
    Move(3.5f, 0);  // back over the ground: the ended line does not come back
    EXPECT_FALSE(draw().line);
    EXPECT_EQ(Walls()[0]->nodes.size(), nodes);
    Up();
    Down(3.5f, 1);
    EXPECT_TRUE(draw().line);
    EXPECT_EQ(Walls().size(), 2u);
    Up();
}

// The rim the player sees around the floor belongs to the floor one may draw on: a
// stroke that starts on it draws from there.
TEST_F(FreeDrawTest, AStrokeStartingOnTheVisibleRimDraws) {
    for (const Vector2 start : {Vector2{5.04f, 1}, Vector2{-2, -5.04f}}) {
        SCOPED_TRACE(testing::Message() << start.x << ", " << start.y);
        LoadQuiet();
        Down(start.x, start.y);
        ASSERT_TRUE(draw().line) << "the press on the rim starts a line";
        const Vector2 inward = -glm::normalize(start) * 0.2f;
        for (int i = 1; i <= 10; ++i) Move(start.x + inward.x * i, start.y + inward.y * i);
        EXPECT_GE(LinePoints(), 3);
        Up();
        EXPECT_EQ(Walls().size(), 1u);
    }
}

TEST_F(FreeDrawTest, ReleasingRebuildsTheSurfaceEvenWithoutALine) {
    LoadQuiet();
    const int before = navUpdates();
    world().input().PointerDown(Sky());
    Step();
    EXPECT_FALSE(draw().line);
    Up();
    EXPECT_EQ(navUpdates() - before, 1);
    EXPECT_TRUE(Walls().empty());
}

TEST_F(FreeDrawTest, ObstacleModeLaysOneBlockPerSegmentAndRebuildsOnlyOnRelease) {
    LoadQuiet();
    draw().createObstacle = true;
    const int before = navUpdates();
    Stroke({{1, -1}, {3, -1}, {3, 1.5f}});
    engine::LineRenderer* line = draw().line.Get();
    EXPECT_EQ(line, nullptr);
    const auto& stats = draw().stats;
    const int n = stats.pointsPerWall.back();
    ASSERT_GE(n, 4);
    ASSERT_EQ(draw().obstacles.size(), static_cast<size_t>(n - 1));
    EXPECT_EQ(navUpdates() - before, 1) << "only the release rebuilds in obstacle mode";

    // The polyline kept its points: each block spans the segment between two of them.
    std::vector<engine::LineRenderer*> lines =
        draw().gameObject().GetComponentsInChildren<engine::LineRenderer>();
    ASSERT_FALSE(lines.empty());
    const engine::LineRenderer& drawn = *lines.back();
    ASSERT_EQ(drawn.positionCount(), n);
    for (int i = 1; i < n; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* block = draw().obstacles[static_cast<size_t>(i - 1)].Get();
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->activeSelf());
        const Vector3 a = drawn.GetPosition(i), b = drawn.GetPosition(i - 1);
        EXPECT_NEAR(block->transform().localScale.z, glm::distance(a, b), 1e-4f);
        ExpectNear(block->transform().position(), (a + b) * 0.5f, 1e-4f);
        const Vector3 forward = block->transform().forward();
        EXPECT_GT(glm::dot(forward, glm::normalize(a - b)), 0.999f)
            << "the block points along its segment";
    }
}

// In obstacle mode the blocks stand in for the wall while the finger is still down: a
// held stroke from rim to rim cuts the floor in two before any release rebuild.
TEST_F(FreeDrawTest, ObstacleModeBlocksStandInForTheWallBeforeRelease) {
    Gameplay& gp = LoadQuiet();
    draw().createObstacle = true;
    const Vector3 below{0, 0, -2}, above{0, 0, 2};
    ASSERT_TRUE(gp.surface()->mesh()->IsReachable(below, above));
    const int before = navUpdates();
    Down(-4.8f, 0.5f);
    for (float x = -4.6f; x <= 4.81f; x += 0.2f) Move(x, 0.5f);
    ASSERT_TRUE(draw().line) << "still held";
    ASSERT_GE(draw().obstacles.size(), 15u);
    EXPECT_EQ(navUpdates(), before) << "no rebuild while drawing in obstacle mode";
    EXPECT_FALSE(gp.surface()->mesh()->IsReachable(below, above));
    EXPECT_TRUE(gp.surface()->mesh()->IsReachable(below, {3, 0, -3}));
    Up();
    EXPECT_FALSE(gp.surface()->mesh()->IsReachable(below, above)) << "the wall takes over";
}

// Ants leave the hole for (0, 2), straight up the screen. A wall across their way from
// the left edge makes them walk round its right end instead of through it.
TEST_F(FreeDrawTest, AntsTurnAlongADrawnWall) {
    struct Case {
        bool wall;
        float minCrossingX;  // where ants cross the wall's line z = -1
        float maxCrossingX;
    };
    for (const Case& c : {Case{false, -0.6f, 0.6f}, Case{true, 1.5f, 3.5f}}) {
        content::LevelDesign design = OneHoleLevel();
        design.holes[0].position = {0, -3.5f};
        design.foodPosition = {-3.5f, 3.5f};
        design.exitPosition = {3.5f, -3.5f};
        design.exitHalfSize = {0.5f, 0.5f};
        design.holes[0].spawnRate = 0.5f;
        Load(design);
        if (c.wall) Stroke({{-4.85f, -1}, {1.5f, -1}});
        std::vector<float> crossings;
        std::map<Ant*, Vector3> lastSeen;
        for (int frame = 0; frame < 60 * 5; ++frame) {
            for (Ant* ant : Ants(false)) {
                const Vector3 p = ant->transform().position();
                auto seen = lastSeen.find(ant);
                if (seen != lastSeen.end() && seen->second.z < -1 && p.z >= -1)
                    crossings.push_back(p.x);
                lastSeen[ant] = p;
            }
            Step();
        }
        SCOPED_TRACE(c.wall ? "with the wall" : "without");
        ASSERT_GE(crossings.size(), 3u);
        for (float x : crossings) {
            EXPECT_GE(x, c.minCrossingX);
            EXPECT_LE(x, c.maxCrossingX);
        }
    }
}

}  // namespace

/*
 * Checks the rules of play on a loaded level: holes release ants, ants take pieces through
 * Food::Cut, and carriers that come home or die raise Ant::CollectCount until
 * Gameplay::OnCollectFood ends the level. Some tests let time run and count what happens; others
 * set an ant's fields and call Update, Eat or OnTriggerEnter themselves, to judge one decision
 * without waiting for it. Ant::stats, Ant::CollectCount and the Profile are static or shared
 * state, so the tests read them after loading their level. The last tests turn to the ground: its
 * four pieces around the exit hole and the walkable surface built over it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "game/core/cool_pool.h"
#include "game/core/event_manager.h"
#include "game/core/profile.h"
#include "game/level/hole.h"
#include "support/level_fixture.h"

using namespace game;
using testing_support::LevelFixture;
using testing_support::OneHoleLevel;

namespace {

// Food far from the ants' first target, so no ant reaches it during timing checks.
content::LevelDesign FarFood() {
    content::LevelDesign design = OneHoleLevel();
    design.foodPosition = {4, 4};
    // Tests below count on three pieces: the third Cut empties the pile and a count of 3 wins.
    design.foodPieces = 3;
    return design;
}

class LevelPlayTest : public LevelFixture {};

// Numbers start at 1 and wrap round the count: 9 of 8 is (9 - 1) mod 8 = 0. Below 1 the result has
// to wrap upwards, as C++'s % would leave it negative: level -1 gives -2, which becomes 6. With no
// templates the answer is -1, not a division by zero.
TEST(TemplateIndex, EveryLevelNumberPlaysATemplate) {
    struct Case {
        int level, count, index;
    };
    for (const Case& c : {Case{1, 8, 0}, Case{8, 8, 7}, Case{9, 8, 0}, Case{16, 8, 7},
                          Case{0, 8, 7}, Case{-1, 8, 6}, Case{5, 1, 0}, Case{3, 0, -1}}) {
        EXPECT_EQ(Gameplay::TemplateIndex(c.level, c.count), c.index)
            << c.level << " of " << c.count;
    }
}

TEST_F(LevelPlayTest, OneHoleReleasesAtOnceThenEverySpawnRate) {
    Load(FarFood());
    Step();
    EXPECT_EQ(Ant::stats->released, 1);
    // Releases fall at about 0, 1, 2 and 3 s. The checks stand near 0.95, 1.05 and 3.05 s, a
    // little to either side of a release, so that small rounding in the summed frame times does
    // not change a count.
    StepSeconds(0.95);
    EXPECT_EQ(Ant::stats->released, 1);
    StepSeconds(0.1);
    EXPECT_EQ(Ant::stats->released, 2);
    StepSeconds(2.0);
    EXPECT_EQ(Ant::stats->released, 4);
}

TEST_F(LevelPlayTest, TwoHolesBothReleaseAndBothStopWhenTheLastPieceIsTaken) {
    content::LevelDesign design = FarFood();
    design.holes.push_back({{3, -3}, 0, 0.5f});
    Gameplay& gp = Load(design);
    Step();
    EXPECT_EQ(Ant::stats->released, 2);
    StepSeconds(1.02);
    // Two at the start, then one more from the first hole at 1 s and two from the second, whose
    // rate is 0.5 s, at 0.5 and 1 s.
    EXPECT_EQ(Ant::stats->released, 2 + 1 + 2);
    // Hand out every piece: releasing stops although nothing has come home.
    while (gp.food()->Cut()) {
    }
    // The loop ended on a Cut that found nothing, and that call also hides the pile, as checked
    // below. Three more seconds would otherwise bring about nine ants.
    const int released = Ant::stats->released;
    StepSeconds(3);
    EXPECT_EQ(Ant::stats->released, released);
    EXPECT_FALSE(gp.food()->gameObject().activeSelf());
}

// Eight quick holes and food no ant can take: the level stops at its cap of live ants
// and stays there, the holes letting their turns pass, instead of growing for ever.
TEST_F(LevelPlayTest, ALevelNeverHasMoreAntsOutThanTheCap) {
    content::LevelDesign design = FarFood();
    design.holes.clear();
    // The holes stand one unit apart from x -3.5 to 3.5. A turn every 0.06 s in eight holes offers
    // about 133 ants a second, far more than the level is meant to hold.
    for (int i = 0; i < 8; ++i)
        design.holes.push_back({{-3.5f + static_cast<float>(i), -3}, 0, 0.06f});
    Gameplay& gp = Load(design);
    // Without its collider the food cannot be touched, so no ant goes home with a piece and makes
    // room for another.
    gp.food()->GetComponent<engine::Collider>()->SetEnabled(false);
    int most = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        int out = 0;
        for (Ant* a : Ants(false)) (void)a, out++;
        ASSERT_LE(out, Hole::MAX_LIVE_ANTS) << "frame " << frame;
        // The ants found in the world are compared with the count Hole keeps, frame by frame, so a
        // drift shows where it begins.
        ASSERT_EQ(out, Hole::LiveAnts()) << "frame " << frame;
        most = std::max(most, out);
    }
    // The limit checked in the loop would also hold if the holes released hardly any ants; this
    // proves that it was reached.
    EXPECT_EQ(most, Hole::MAX_LIVE_ANTS) << "the holes filled the level up to the cap";
}

TEST_F(LevelPlayTest, CutHandsPiecesOutInOrderThenHidesThePile) {
    Gameplay& gp = Load(FarFood());
    Food& food = *gp.food();
    std::vector<engine::GameObject*> expected;
    // The order is noted before the first Cut, so the expectation does not depend on what Cut does
    // to the list.
    for (auto& p : food.pieces) expected.push_back(p.Get());
    EXPECT_EQ(food.Cut(), expected[0]);
    EXPECT_EQ(food.Cut(), expected[1]);
    EXPECT_FALSE(food.Empty());
    EXPECT_EQ(food.Cut(), expected[2]);
    EXPECT_TRUE(food.Empty());
    EXPECT_TRUE(food.gameObject().activeSelf());  // still there until asked once more
    EXPECT_EQ(food.Cut(), nullptr);
    EXPECT_FALSE(food.gameObject().activeSelf());
}

TEST_F(LevelPlayTest, CarriersGoHomeWithinHomeRadiusMeasuredIn3D) {
    Gameplay& gp = Load(FarFood());
    Step();
    Ant* ant = Ants().front();
    const engine::Vector3 exit = gp.ground()->Hole()->position();
    struct Case {
        engine::Vector3 offset;
        bool home;
    };
    // Above or below the hole counts: 3 units up and 3.2 across is 4.39 away (home),
    // 3.5 up and 3 across is 4.61 (not yet), though both are within 4.5 on the floor.
    for (const Case& c :
         {Case{{0, 0, 4.5f}, false}, Case{{0, 0, 4.4f}, true}, Case{{0, 3, 3.2f}, true},
          Case{{0, 3.5f, 3}, false}, Case{{-3.2f, -3, 0}, true}, Case{{3, -3.5f, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
        // An earlier case may have sent the ant home and switched it off, so each case brings it
        // back with food in hand. Update is called directly, so the distance is measured from the
        // place just set, before a frame can move the ant. Exactly 4.5 is not yet home.
        ant->gameObject().SetActive(true);
        ant->hasFood = true;
        ant->transform().SetPosition(exit + c.offset);
        // The count runs on from case to case, so the difference is checked.
        const int before = Ant::CollectCount;
        ant->Update();
        EXPECT_EQ(!ant->gameObject().activeSelf(), c.home);
        EXPECT_EQ(Ant::CollectCount - before, c.home ? 1 : 0);
    }
}

TEST_F(LevelPlayTest, WinEndsTheLevelOnceRaisesTheNumberAndShowsThePanel) {
    struct Counter : engine::Component {
        int ends = 0, starts = 0;
        int levelSeen = 0;
        void End(GameEvent, engine::Component*, const EventParam&) {
            ends++;
            // Read inside the event, because the order matters: the end is announced first and the
            // number raised afterwards.
            levelSeen = Profile::Instance()->LevelNumber();
        }
        void Start_(GameEvent, engine::Component*, const EventParam&) { starts++; }
    };
    Gameplay& gp = Load(FarFood());
    engine::GameObject& panel = engine::GameObject::Create("WinPanel");
    gp.winPanel = &panel;
    Counter& c = engine::GameObject::Create("C").AddComponent<Counter>();
    EventManager::Instance()->AddListener(GameEvent::OnLevelEnd, OnEvent(&c, &Counter::End));
    EventManager::Instance()->AddListener(GameEvent::OnLevelStart, OnEvent(&c, &Counter::Start_));
    gp.Play();
    gp.Play();
    EXPECT_EQ(c.starts, 1);
    // Set by hand in place of ants coming home. The level has three pieces, so 2 leaves it in play
    // and 3 ends it.
    Ant::CollectCount = 2;
    gp.OnCollectFood();
    EXPECT_EQ(gp.State(), Gameplay::GameState::Play);
    Ant::CollectCount = 3;
    gp.OnCollectFood();
    // A late arrival after the win must not announce the end or raise the number a second time.
    gp.OnCollectFood();
    EXPECT_EQ(gp.State(), Gameplay::GameState::End);
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.levelSeen, 1);  // listeners see the level that was won
    EXPECT_EQ(Profile::Instance()->LevelNumber(), 2);
    EXPECT_TRUE(panel.activeSelf());
    gp.Play();
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(gp.State(), Gameplay::GameState::End);
}

TEST_F(LevelPlayTest, EmptyHandedCarrierCountsAndCanWinBeforeTheLastPieceArrives) {
    content::LevelDesign design = FarFood();
    design.foodPieces = 1;
    Gameplay& gp = Load(design);
    Step();
    Food& food = *gp.food();
    ASSERT_NE(food.Cut(), nullptr);  // the only piece is out
    Ant* ant = Ants().front();
    // Eat finds the pile empty, so its request for a piece hides the pile, yet the ant still
    // becomes a carrier.
    ant->Eat(food);
    EXPECT_TRUE(ant->hasFood);
    EXPECT_FALSE(food.gameObject().activeSelf());
    // On the exit the distance is 0, so the next Update counts the ant; 1 of 1 ends the level
    // although the piece taken above never came home.
    ant->transform().SetPosition(gp.ground()->Hole()->position());
    ant->Update();
    EXPECT_EQ(Ant::CollectCount, 1);
    EXPECT_EQ(gp.State(), Gameplay::GameState::End);
}

TEST_F(LevelPlayTest, SpikesKillAndOnlyCarriersCount) {
    content::LevelDesign design = FarFood();
    design.spikes.push_back({{2, -2}, {1, 1}, 0});
    Load(design);
    // Long enough for the releases at 0 and 1 s, which give the two ants needed.
    StepSeconds(1.1);
    auto ants = Ants();
    ASSERT_GE(ants.size(), 2u);
    engine::Collider* spike = nullptr;
    for (auto* c : world().FindObjectsOfType<engine::Collider>())
        if (c->CompareTag("Spike")) spike = c;
    ASSERT_NE(spike, nullptr);
    ants[0]->OnTriggerEnter(*spike);  // wanderer
    EXPECT_EQ(Ant::CollectCount, 0);
    ants[1]->hasFood = true;
    ants[1]->OnTriggerEnter(*spike);  // carrier
    EXPECT_EQ(Ant::CollectCount, 1);
    EXPECT_EQ(Ant::stats->spike, 2);
    // Each death plays a puff from the pool; spent puffs are played again, not copied.
    auto puffs = [&] {
        const auto& list = CoolPool::Instance()->pooledDict[Ant::PUFF_POOL];
        int playing = 0;
        // An entry may be empty, so it is tested before its active flag is read.
        for (const auto& p : list) playing += p && p->activeSelf();
        return std::pair{playing, list.size()};
    };
    // Two deaths, two puffs playing. The list's length matters as well: a puff copied for want of
    // a free one would make it longer.
    EXPECT_EQ(puffs(), std::pair(2, size_t{Ant::PUFF_POOL_SIZE}));
    StepSeconds(1);
    EXPECT_EQ(puffs().first, 0) << "a puff gives itself back when it is done";
    // Asked for anew, as the first two ants are dead; by now the hole has released another at
    // about 2 s.
    const auto alive = Ants(false);
    ASSERT_FALSE(alive.empty());
    alive.front()->OnTriggerEnter(*spike);
    EXPECT_EQ(puffs(), std::pair(1, size_t{Ant::PUFF_POOL_SIZE}));
}

TEST_F(LevelPlayTest, RealSpikeContactKillsAWalkingAnt) {
    content::LevelDesign design = OneHoleLevel();
    design.foodPosition = {4, 4};
    // A spike bed across the ants' way to their first target.
    design.holes[0].position = {0, -3};
    design.spikes.push_back({{0, -1}, {3, 0.8f}, 0});
    Load(design);
    // Nothing calls OnTriggerEnter here: the ants walk into the bed and the physics has to report
    // the contact.
    StepSeconds(3);
    EXPECT_GE(Ant::stats->spike, 1);
}

TEST_F(LevelPlayTest, YoungWanderersAreNeverRemovedForBeingOutOfView) {
    Load(FarFood());
    Step();
    Ant* ant = Ants().front();
    ant->transform().SetPosition({0, 0, 500});  // far outside the view
    // The two ages lie on either side of 3 s, the youngest at which an ant out of view may be
    // removed.
    ant->lifeTime = 2.9f;
    ant->seekTime = 5;  // a refresh is due
    ant->Update();
    EXPECT_TRUE(ant->gameObject().activeSelf());
    // Age, timer and place are all set again, since the first Update may have changed them; what
    // differs between the two calls is the age.
    ant->lifeTime = 3.1f;
    ant->seekTime = 5;
    ant->transform().SetPosition({0, 0, 500});
    ant->Update();
    EXPECT_FALSE(ant->gameObject().activeSelf());
    EXPECT_EQ(Ant::stats->outOfView, 1);
}

TEST_F(LevelPlayTest, AntsWanderOnTheSurfaceAndTurnToFaceTheirWay) {
    Load(FarFood());
    StepSeconds(2);
    std::map<Ant*, engine::Vector3> before;
    for (Ant* ant : Ants(false)) before[ant] = ant->transform().position();
    ASSERT_FALSE(before.empty());
    Step(6);
    int checked = 0;
    for (auto& [ant, p0] : before) {
        const engine::Vector3 p = ant->transform().position();
        EXPECT_LT(std::abs(p.y), 0.2f);  // on the floor
        engine::Vector3 way = p - p0;
        way.y = 0;
        // So short a way has no reliable direction, and normalizing a zero vector would give no
        // number at all.
        if (glm::length(way) < 0.05f) continue;  // stopped or turning on the spot
        engine::Vector3 facing = ant->transform().forward();
        facing.y = 0;
        // A cosine of 0.85 allows about 32 degrees, room for an ant still in a bend.
        EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(way)), 0.85f)
            << "an ant faces the way it walks";
        checked++;
    }
    // If all the ants had been skipped as standing still, the loop would have checked nothing.
    EXPECT_GE(checked, 1);
    Ant* first = Ants().front();
    EXPECT_GT(glm::distance(first->transform().position(), engine::Vector3(-3, 0, -3)), 1.0f);

    // Sent off at a right angle to where it faces, an ant turns to face its new way.
    first->SetEnabled(false);  // no wandering target of its own meanwhile
    const engine::Vector3 start = first->transform().position();
    engine::Vector3 side = first->transform().right();
    side.y = 0;
    side = glm::normalize(side) * 2.5f;
    // Keeps the target on the floor: an ant at x 3 sent 2.5 towards +x would aim at 5.5, so it
    // goes to 0.5 instead.
    if (std::abs((start + side).x) > 4.5f || std::abs((start + side).z) > 4.5f) side = -side;
    ASSERT_TRUE(first->agent->SetDestination(start + side));
    StepSeconds(0.5);
    engine::Vector3 facing = first->transform().forward();
    facing.y = 0;
    // The cosine starts at 0, a right angle, and has to pass 0.9, about 26 degrees off, within
    // half a second.
    EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(side)), 0.9f);
}

TEST_F(LevelPlayTest, AHandPlacedLevelPlaysWhateverTheSavedNumber) {
    // Saved before Load, so the number is already there when the level is set up.
    Profile::Instance()->SetLevelNumber(7);
    Gameplay& gp = Load(FarFood());
    ASSERT_NE(gp.level(), nullptr);
    EXPECT_EQ(gp.level()->file, "test-level");
    EXPECT_EQ(gp.State(), Gameplay::GameState::WarmUp);
}

// Left and right run the floor's full depth; top and bottom are as wide as the hole and fill what
// remains before and behind it, so no two overlap. In the last case the floor spans x -6 to 6 and
// the hole 1.5 to 2.5: the left piece is 7.5 wide around -2.25, the right one 3.5 around 4.25.
// Being 1 high at y -0.5, the pieces have their upper faces at 0.
TEST_F(LevelPlayTest, UpdateGroundLaysThePiecesAroundTheHole) {
    struct Piece {
        engine::Vector3 scale, position;
    };
    struct Case {
        engine::Vector2 size, hole, half;
        Piece left, right, top, bottom;
    };
    const Case cases[] = {
        {{10, 10},
         {0, 0},
         {1, 1},
         {{4, 1, 10}, {-3, -0.5f, 0}},
         {{4, 1, 10}, {3, -0.5f, 0}},
         {{2, 1, 4}, {0, -0.5f, 3}},
         {{2, 1, 4}, {0, -0.5f, -3}}},
        // A hole at the top edge: the top piece has no depth left.
        {{10, 10},
         {0, 4},
         {1, 1},
         {{4, 1, 10}, {-3, -0.5f, 0}},
         {{4, 1, 10}, {3, -0.5f, 0}},
         {{2, 1, 0}, {0, -0.5f, 5}},
         {{2, 1, 8}, {0, -0.5f, -1}}},
        // Off centre on a wide, shallow floor: every piece differs from the others.
        {{12, 8},
         {2, -1},
         {0.5f, 1.5f},
         {{7.5f, 1, 8}, {-2.25f, -0.5f, 0}},
         {{3.5f, 1, 8}, {4.25f, -0.5f, 0}},
         {{1, 1, 3.5f}, {2, -0.5f, 2.25f}},
         {{1, 1, 1.5f}, {2, -0.5f, -3.25f}}},
    };
    Gameplay& gp = Load(FarFood());
    Ground& g = *gp.ground();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hole at " << c.hole.x << ", " << c.hole.y);
        g.size = c.size;
        g.Hole()->localPosition = {c.hole.x, 0, c.hole.y};
        // The hole's scale holds half sizes: 1 here means an opening 2 wide.
        g.Hole()->localScale = {c.half.x, 1, c.half.y};
        g.UpdateGround();
        const std::pair<const char*, std::pair<engine::Transform*, Piece>> pieces[] = {
            {"left", {g.left.Get(), c.left}},
            {"right", {g.right.Get(), c.right}},
            {"top", {g.top.Get(), c.top}},
            {"bottom", {g.bottom.Get(), c.bottom}},
        };
        for (const auto& [name, piece] : pieces) {
            const auto& [t, want] = piece;
            ASSERT_NE(t, nullptr) << name;
            EXPECT_LT(glm::distance(t->localScale, want.scale), 1e-4f) << name;
            EXPECT_LT(glm::distance(t->localPosition, want.position), 1e-4f) << name;
        }
    }
}

TEST_F(LevelPlayTest, TheExitHoleIsARealGapInTheSurface) {
    Gameplay& gp = Load(FarFood());
    const engine::NavMesh* mesh = gp.surface()->mesh();
    ASSERT_NE(mesh, nullptr);
    const engine::Vector3 exit = gp.ground()->Hole()->position();
    // Were the hole walkable, the closest point would be about at its centre. Only x and z are
    // compared, so a difference in height cannot pass for a gap.
    auto closest = mesh->ClosestPoint(exit);
    ASSERT_TRUE(closest.ok());
    EXPECT_GT(
        glm::distance(engine::Vector2(closest->x, closest->z), engine::Vector2(exit.x, exit.z)),
        0.6f);
    // The gap must not cut the surface in two: ants still need a way round it.
    EXPECT_TRUE(mesh->IsReachable({-3, 0, -3}, {3, 0, 3}));
}

}  // namespace

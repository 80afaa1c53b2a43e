// Moving hazards in a level: over a long run no ant is ever inside one, while ants keep
// meeting them; the report lists each hazard's kind and where it is.
#include "content/hazard_prefabs.h"
#include "engine/nav/nav_blocker.h"
#include "engine/nav/nav_surface.h"
#include "game/level/spider_controller.h"
#include "support/level_fixture.h"

using namespace engine;

namespace {

class HazardPlayTest : public testing_support::LevelFixture {
  protected:
    static content::LevelDesign Busy() {
        content::LevelDesign design;
        design.path = "hazards";
        design.foodPosition = {4.2f, 4.2f};
        design.foodPieces = 30;
        for (int i = 0; i < 4; ++i)
            design.holes.push_back({{-3.0f + 2.0f * i, -2.5f}, 45.0f * i, 0.5f});
        content::PatrolDesign across;
        across.position = {-3.5f, -1};
        across.end = {3.5f, -1};
        across.time = 1.2f;
        design.hazards.push_back(across);
        content::PatrolPhysicDesign physic;
        physic.position = {3, 2.5f};
        physic.end = {-3, 2.5f};
        physic.speed = 4;
        physic.rotation = 90;
        physic.size = {0.6f, 0.6f, 2};
        design.hazards.push_back(physic);
        content::SpinPhysicDesign bar;
        bar.position = {0, 0.8f};
        bar.speed = 120;
        design.hazards.push_back(bar);
        content::BallDesign ball;
        ball.position = {-3, 3.5f};
        design.hazards.push_back(ball);
        return design;
    }
};

TEST_F(HazardPlayTest, NoAntIsEverInsideAMovingHazard) {
    content::LevelDesign design = Busy();
    content::SpiderDesign spider;
    spider.position = {-2, 1};
    design.hazards.push_back(spider);
    Load(design);
    auto blockers = world().FindObjectsOfType<NavBlocker>();
    ASSERT_EQ(blockers.size(), 5u);
    int checked = 0;
    const auto* crawler = world().FindObjectOfType<game::SpiderController>();
    ASSERT_NE(crawler, nullptr);
    float crawled = 0;
    int brushes = 0;                         // ants close by the spider
    world().input().SetAxis("Vertical", 1);  // the spider crawls all the while, in loops
    for (int frame = 0; frame < 60 * 25; ++frame) {
        // The finger is held now and then: the ball rolls across the ants' field.
        if (frame % 600 == 100) world().input().PointerDown({10, 10});
        if (frame % 600 == 160) world().input().PointerUp({10, 10});
        // Straight on, with a short turn every two seconds.
        world().input().SetAxis("Horizontal", frame % 120 < 25 ? 1.0f : 0.0f);
        Step();
        const Vector3 at = crawler->transform().position();
        crawled = std::max(crawled, glm::distance(Vector2(at.x, at.z), Vector2(-2, 1)));
        for (game::Ant* ant : Ants(false)) {
            const Vector3 p = ant->transform().position();
            brushes += glm::distance(Vector2(p.x, p.z), Vector2(at.x, at.z)) < 0.6f;
            for (NavBlocker* b : blockers) {
                // The ant's middle never enters the hazard's own footprint.
                ASSERT_FALSE(b->Overlaps(p, -0.05f, 0.2f, nullptr))
                    << b->gameObject().name() << " holds an ant at " << p.x << ", " << p.z
                    << " at frame " << frame;
                checked++;
            }
        }
    }
    EXPECT_GT(checked, 50000);
    EXPECT_GT(crawled, 1.5f) << "the spider went about";
    EXPECT_GT(brushes, 100) << "among the ants";
    // They did meet: many were pushed out or walked round.
    EXPECT_GT(world().GetSystem<NavBlockerSystem>()->pushes(), 200);
}

TEST_F(HazardPlayTest, TheReportListsTheHazardsWhereTheyAre) {
    game::Gameplay& gp = Load(Busy());
    StepSeconds(0.75);
    const nlohmann::ordered_json list = content::HazardsReport(gp.level()->gameObject());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["kind"], "patrol");
    EXPECT_EQ(list[1]["kind"], "patrolPhysic");
    EXPECT_EQ(list[2]["kind"], "spinPhysic");
    EXPECT_EQ(list[3]["kind"], "ball");
    // The patrol is on its way (0.25 s still, then 0.5 s of a 1.2 s leg) and the ball
    // rests on the floor where it was put.
    const float x = list[0]["position"][0].get<float>();
    EXPECT_GT(x, -3.5f + 1);
    EXPECT_LT(x, 0);
    EXPECT_NEAR(list[3]["position"][0].get<float>(), -3, 0.01f);
    EXPECT_NEAR(list[3]["position"][1].get<float>(), 0.4f, 0.02f);
}

}  // namespace

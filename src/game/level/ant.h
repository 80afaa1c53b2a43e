#pragma once
// Ant: a navigation agent that keeps walking ahead of itself until it touches the food,
// then carries a piece to the exit hole. Spikes kill ants; wandering ants older than
// 3 s are removed once found outside the camera view they were created under.

#include <array>

#include "engine/core/run_local.h"
#include "engine/core/world.h"

namespace engine {
class NavAgent;
class Camera;
}  // namespace engine

namespace game {

class Food;

class Ant : public engine::Component {
  public:
    static engine::RunLocal<int32_t> CollectCount;  // pieces brought home in the current level

    // What became of the level's ants, for the run report.
    struct Stats {
        int released = 0;
        int home = 0;
        int spike = 0;
        int outOfView = 0;
    };
    static engine::RunLocal<Stats> stats;
    static void ResetStats() { *stats = {}; }

    static constexpr float HOME_RADIUS = 4.5f;
    static constexpr float WANDER_AHEAD = 6.0f;
    static constexpr float VISIBILITY_AGE = 3.0f;
    // The death puffs' pool (game::CoolPool): made from the first ant to die, grown as
    // more puffs play at once.
    static constexpr const char* PUFF_POOL = "AntPuff";
    static constexpr int32_t PUFF_POOL_SIZE = 8;

    float refreshTargetTime = 1.0f;
    float targetDistance = 2.0f;
    float stopDistance = 0.5f;
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::GameObject> explodeFX;

    engine::Ref<engine::NavAgent> agent;
    engine::Vector3 target{0};
    std::array<engine::Plane, 6> planes{};
    bool hasFood = false;
    float lifeTime = 0;
    float seekTime = 0;

    void Eat(Food& food);
    // Deactivates the ant for good; a carrier counts as one piece home.
    void Hide();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    enum class Cause { Home, Spike, OutOfView };
    void HideFor(Cause cause);
};

}  // namespace game

#pragma once
// Gameplay: the controller of the level scene. It picks the level template from the
// saved level number, puts the level under itself, lets the level parts prepare, and
// moves through warm-up, play and end, announcing each on the event bus. Every level
// part reaches it through Gameplay::Instance.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {
class NavSurface;
}

namespace game {

class Level;
class Ground;
class Food;
class FreeDraw;

class Gameplay : public engine::Component {
  public:
    enum class GameState : int32_t { None = 0, WarmUp = 1, Play = 2, End = 3 };

    static Gameplay* Instance;  // the live controller; none outside a level scene

    std::vector<engine::Ref<Level>> levels;  // level templates, in play order
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<FreeDraw> freeDraw;

    GameState State() const { return state_; }
    Level* level() const;
    Ground* ground() const;
    engine::NavSurface* surface() const;
    Food* food() const;
    FreeDraw* GetFreeDraw() const;
    // The level number this scene plays (the saved number when the level started).
    int32_t playedLevelNumber() const { return playedLevelNumber_; }
    int navUpdates() const { return navUpdates_; }

    void Play();
    // The win test: ends the level once every piece of the food is home.
    void OnCollectFood();
    void NextLevel();
    void Replay();
    // The level screen's skip control: the publisher's rewarded video, and when it
    // reports SUCC, 0.1 s later the level number rises and the level scene reloads.
    void Skip();
    int skipsDone() const { return skipsDone_; }
    // Brings the level's navigation surface up to date with its geometry, now.
    void UpdateNavMesh();
    void ChangeState(GameState next);
    void Init();

    // Template index for a level number: non-negative modulo, so every number plays.
    static int TemplateIndex(int32_t levelNumber, int templateCount);

    void Awake() override;
    void OnDestroy() override;

  private:
    GameState state_ = GameState::None;
    engine::Ref<Level> level_;
    engine::Ref<Ground> ground_;
    engine::Ref<engine::NavSurface> surface_;
    engine::Ref<Food> food_;
    int32_t playedLevelNumber_ = 1;
    int navUpdates_ = 0;
    int skipsDone_ = 0;
    engine::Routine SkipAfterReward();
};

const char* GameStateName(Gameplay::GameState s);

// Level: the root component of every level template.
class Level : public engine::Component {
  public:
    bool generateCollider = false;  // do drawn walls get physics colliders
    std::string file;               // the level file it was built from (for reports)
    std::string title;
    float winWithin = 0;  // game seconds its reference solution needs at most

    void Start() override;
};

}  // namespace game

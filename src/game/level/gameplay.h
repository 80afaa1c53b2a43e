#pragma once
// Gameplay: the controller of the level scene. It picks the level template from the
// saved level number, puts the level under itself, lets the level parts prepare, and
// moves through warm-up, play and end, announcing each on the event bus. Every level
// part reaches it through Gameplay::Instance.
//
// Which level a load plays is LevelChoice's (game/core/level_choice.h): the saved
// number, or a one-shot override (PlayOnNextLoad, below, hands it on). Progress never
// skips and never moves back: a win raises the saved number by one only when the level
// won is the saved one, so winning a replayed level leaves it as it is.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/run_local.h"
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

    static engine::RunLocal<Gameplay*> Instance;  // the live controller; none outside a level scene

    std::vector<engine::Ref<Level>> levels;  // level templates, in play order
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<FreeDraw> freeDraw;

    GameState State() const { return state_; }
    Level* level() const;
    Ground* ground() const;
    engine::NavSurface* surface() const;
    Food* food() const;
    FreeDraw* GetFreeDraw() const;
    // The level number this scene plays (chosen when the level started).
    int32_t playedLevelNumber() const { return playedLevelNumber_; }
    // Game time (world seconds) when this level started; a win's time counts from here.
    float levelStartTime() const { return levelStartTime_; }

    // One-shot override: the next load of the level scene plays `levelNumber` (1 or more)
    // instead of the saved number. Pair it with a reload of "Gameplay" (Replay does).
    static void PlayOnNextLoad(int32_t levelNumber);
    // Drops a pending override (NextLevel does, so it always plays the saved number).
    static void ClearNextLoad();
    // The number the next load will play: the pending override, else the saved number.
    static int32_t LevelNumberToPlay();
    // The number of the level on screen (LevelChoice::CurrentLevelNumber).
    static int32_t CurrentLevelNumber();
    int navUpdates() const { return navUpdates_; }

    void Play();
    // The win test: ends the level once every piece of the food is home.
    void OnCollectFood();
    // Reloads the level scene to play the saved number (the next level after a win).
    void NextLevel();
    // Reloads the level scene to play this same level again, before or after its win.
    void Replay();
    // The way out of a spoiled level: reloads the level scene with this same level, its
    // progress unchanged (the same load as Replay, for the level screen's restart).
    void Restart();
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
    float levelStartTime_ = 0;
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
    std::string levelId;  // the level file's stable id (what the player's records name it by)
    std::string title;
    float winWithin = 0;       // game seconds its reference solution needs at most
    float par = 0;             // game seconds for three stars; 0: none (every win earns three)
    bool needsDrawing = true;  // false: the ants win it on their own

    void Start() override;
};

}  // namespace game

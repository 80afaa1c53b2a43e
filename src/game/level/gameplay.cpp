/*
 * Drives one level from load to win and holds the references its parts use to find each other.
 * Awake publishes the controller and runs Init, which settles the level number, finds or creates
 * the level, looks up its parts and enters warm-up. From there each step goes through ChangeState,
 * which posts the event, updates progress on a win and sets the number shown. Leaving the level,
 * by next, replay or skip, is a reload of the scene, so nothing here is reset in place.
 */
#include "game/level/gameplay.h"

#include "engine/math/saturating.h"
#include "engine/nav/nav_surface.h"
#include "engine/platform/run_report.h"
#include "game/core/achievement_earned.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_choice.h"
#include "game/core/profile.h"
#include "game/core/scene_master.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration.h"
#include "game/level/ant.h"
#include "game/level/food.h"
#include "game/level/free_draw.h"
#include "game/level/ground.h"
#include "game/services/tarn_sdk.h"

namespace game {

engine::RunLocal<Gameplay*> Gameplay::Instance{nullptr};

void Gameplay::PlayOnNextLoad(int32_t levelNumber) {
    LevelChoice::PlayOnNextLoad(levelNumber);
}

void Gameplay::ClearNextLoad() {
    LevelChoice::ClearNextLoad();
}

int32_t Gameplay::LevelNumberToPlay() {
    return LevelChoice::LevelNumberToPlay();
}

int32_t Gameplay::CurrentLevelNumber() {
    return LevelChoice::CurrentLevelNumber();
}

const char* GameStateName(Gameplay::GameState s) {
    switch (s) {
        case Gameplay::GameState::None:
            return "None";
        case Gameplay::GameState::WarmUp:
            return "WarmUp";
        case Gameplay::GameState::Play:
            return "Play";
        case Gameplay::GameState::End:
            return "End";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // when a new state lacks a name.
    return "None";
}

// With 10 templates, levels 1 and 11 both give 0, and level 0 gives remainder -1, lifted to 9. The
// 64-bit step keeps the subtraction from overflowing at the lowest int32_t. Init takes the result
// -1 as no template.
int Gameplay::TemplateIndex(int32_t levelNumber, int templateCount) {
    if (templateCount <= 0) return -1;
    const int64_t i = (static_cast<int64_t>(levelNumber) - 1) % templateCount;
    return static_cast<int>(i < 0 ? i + templateCount : i);
}

// This and the getters below give null until Init has found the part, or if the level has none, so
// callers must test the result.
Level* Gameplay::level() const {
    return level_.Get();
}
Ground* Gameplay::ground() const {
    return ground_.Get();
}
engine::NavSurface* Gameplay::surface() const {
    return surface_.Get();
}
Food* Gameplay::food() const {
    return food_.Get();
}
FreeDraw* Gameplay::GetFreeDraw() const {
    return freeDraw.Get();
}

void Gameplay::Awake() {
    // Published before Init, so listeners to the warm-up event it posts can already reach the
    // controller.
    Instance = this;
    // Opened without going through start-up: bring up "Main" beside us, and play on.
    if (!GameManager::Initialized) {
        if (SceneMaster* director = SceneMaster::Instance()) director->OpenScene(SceneID::Main);
    }
    Init();
}

void Gameplay::OnDestroy() {
    // If another controller has taken over Instance by now, its pointer and the number on screen
    // must be left alone.
    if (Instance != this) return;
    Instance = nullptr;
    LevelChoice::SetLevelOnScreen(0);
}

void Gameplay::Init() {
    // Taken once and kept, so the template choice, the win test and Replay all work with the same
    // number.
    playedLevelNumber_ = LevelChoice::TakeLevelNumberToPlay();
    levelStartTime_ = world().time().time;
    // A level already placed under the controller wins over the templates, whatever the number is.
    Level* placed = gameObject().GetComponentInChildren<Level>();
    if (placed) {
        level_ = placed;
    } else {
        const int index = TemplateIndex(playedLevelNumber_, static_cast<int>(levels.size()));
        Level* proto = index >= 0 ? levels[static_cast<size_t>(index)].Get() : nullptr;
        if (proto)
            level_ = &world().Instantiate(*proto, &transform());
        else
            engine::Log::Error("Gameplay: no level template to play");
    }
    // Looked up only after the level is in place, as the search runs through this object's
    // children.
    ground_ = gameObject().GetComponentInChildren<Ground>();
    surface_ = gameObject().GetComponentInChildren<engine::NavSurface>();
    food_ = gameObject().GetComponentInChildren<Food>();
    // The count is static and outlives the scene; left over from the last level, it could meet the
    // win test at the first piece.
    Ant::CollectCount = 0;
    Ant::ResetStats();
    ChangeState(GameState::WarmUp);
}

// End is final for play and warm-up: both return early from it. The same-state test makes a
// repeated End harmless, so a win is counted and rewarded once. The events go out before state_
// changes, so a listener that asks State() still reads the old state.
void Gameplay::ChangeState(GameState next) {
    if (next == state_) return;
    EventManager* bus = EventManager::Instance();
    switch (next) {
        case GameState::End:
            if (bus) bus->PostNotification(GameEvent::OnLevelEnd, this);
            PostAchievement(this, MissionIds::WIN_LEVELS);
            // Only a win of the furthest level moves progress on (a replayed level
            // was won before), and by exactly one.
            if (Profile* p = Profile::Instance(); p && playedLevelNumber_ == p->LevelNumber()) {
                // Saved 7 and played 7 gives 8; replaying 5 leaves 7. At the top of its range the
                // number stays put instead of wrapping.
                p->data.level = engine::SaturatingAdd(p->data.level, 1);
                p->needSave = true;
            }
            if (engine::GameObject* panel = winPanel.Get()) panel->SetActive(true);
            state_ = GameState::End;
            SoundManager::Play(SFXConst::WIN_JINGLE());
            Vibration::Vibrate(Vibration::STRONG, 0.3f);
            engine::RunSignals::Of(world()).Raise("win");
            break;
        case GameState::Play:
            if (state_ == GameState::End) return;
            if (bus) bus->PostNotification(GameEvent::OnLevelStart, this);
            state_ = GameState::Play;
            engine::RunSignals::Of(world()).Raise("level-start");
            break;
        case GameState::WarmUp:
            if (state_ == GameState::End) return;
            if (bus) bus->PostNotification(GameEvent::OnLevelWarmup, this);
            if (engine::GameObject* panel = winPanel.Get()) panel->SetActive(false);
            state_ = GameState::WarmUp;
            break;
        // Only None comes here; it is accepted even after End and clears the number on screen
        // below.
        default:
            state_ = next;
            break;
    }
    // Once the level has started, the interface shows its number.
    LevelChoice::SetLevelOnScreen(state_ != GameState::None ? playedLevelNumber_ : 0);
}

void Gameplay::Play() {
    ChangeState(GameState::Play);
}

void Gameplay::OnCollectFood() {
    Food* f = food_.Get();
    if (!f) return;
    // A pile of 12 ends the level at the twelfth piece; calls after that stop at ChangeState's
    // same-state test. The state is not checked, so a pile finished during warm-up wins too.
    if (Ant::CollectCount >= static_cast<int32_t>(f->Pieces().size())) ChangeState(GameState::End);
}

void Gameplay::NextLevel() {
    ClearNextLoad();
    if (SceneMaster* d = SceneMaster::Instance()) d->ReloadScene(SceneID::Gameplay);
}

void Gameplay::Replay() {
    // After a win the saved number has already moved on: name this level explicitly.
    PlayOnNextLoad(playedLevelNumber_);
    if (SceneMaster* d = SceneMaster::Instance()) d->ReloadScene(SceneID::Gameplay);
}

void Gameplay::Restart() {
    Replay();
}

void Gameplay::Skip() {
    engine::Ref<Gameplay> self(this);
    Tarn::Sdk::showVideo([self](Tarn::AdState result) {
        // Any other result leaves the level and its progress as they were.
        if (result != Tarn::AdState::SUCC) return;
        // A scene change first ends this controller, and the routine with it: no skip.
        if (Gameplay* gp = self.Get()) gp->StartRoutine(gp->SkipAfterReward());
    });
}

// Must be started with StartRoutine on the controller, which ties the wait to its lifetime.
engine::Routine Gameplay::SkipAfterReward() {
    co_await engine::wait::Seconds(0.1f);
    // Not a win: no level-end event, no reward, no win panel; the next level starts.
    if (Profile* p = Profile::Instance()) p->SetLevelNumber(p->LevelNumber() + 1);
    if (SceneMaster* d = SceneMaster::Instance()) d->ReloadScene(SceneID::Gameplay);
    skipsDone_++;
}

// Counts only rebuilds that took place; without a surface the call does nothing. FreeDraw may call
// it for every point of a stroke, so work added here is paid for that often.
void Gameplay::UpdateNavMesh() {
    if (engine::NavSurface* s = surface_.Get()) {
        s->Rebuild();
        navUpdates_++;
    }
}

// Hands the level's setting to the drawer, which copies it to each wall as the wall is started;
// walls already begun keep the earlier value.
void Level::Start() {
    if (Gameplay::Instance)
        if (FreeDraw* draw = Gameplay::Instance->GetFreeDraw())
            draw->GenerateCollider = generateCollider;
}

}  // namespace game

/*
 * Turns the level's end into a star award: it times the win, rates it, records it under the
 * level's id and then tells the listeners.
 */
#include "game/level/level_stars.h"

#include "game/core/level_progress.h"
#include "game/level/free_draw.h"
#include "game/level/gameplay.h"

namespace game {

void LevelStars::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnLevelEnd, OnEvent(this, &LevelStars::OnLevelEnd));
}

void LevelStars::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnLevelEnd, OnEvent(this, &LevelStars::OnLevelEnd));
}

void LevelStars::OnLevelEnd(GameEvent, engine::Component*, const EventParam&) {
    Gameplay* gp = Gameplay::Instance;
    // The controller ends a level once; the event comes once per win.
    if (!gp || !gp->level() || stars_ > 0) return;
    const Level& level = *gp->level();
    seconds_ = world().time().time - gp->levelStartTime();
    const FreeDraw* draw = gp->GetFreeDraw();
    // Without a drawing component the win counts as having no walls. A stored rating above 0 also
    // makes the guard above ignore a repeated event.
    stars_ = StarsForWin(seconds_, level.par, level.needsDrawing, draw ? draw->stats.walls : 0);
    if (LevelProgress* progress = LevelProgress::Instance(); progress && !level.levelId.empty())
        newBest_ = progress->RecordStars(level.levelId, stars_);
    // Comes last, so a listener can already read the time, the stars and newBest.
    onAwarded.Invoke(stars_);
}

}  // namespace game

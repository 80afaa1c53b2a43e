#include "game/core/achievement_earned.h"

#include "game/core/event_manager.h"

namespace game {

void PostAchievement(engine::Component* sender, const char* id, int32_t amount) {
    if (amount <= 0) return;
    // During shut-down there is no bus, and nothing left to count progress for.
    if (EventManager::ShuttingDown()) return;
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(GameEvent::OnTriggerAchievement, sender,
                              AchievementEarned(id, amount));
}

}  // namespace game

/*
 * On each enable, compares the level number with the threshold once and applies that one answer to
 * every live target.
 */
#include "game/ui/show_from_level.h"

#include "engine/core/game_object.h"
#include "game/core/level_choice.h"

namespace game {

void ShowFromLevel::OnEnable() {
    const bool shown = LevelChoice::CurrentLevelNumber() >= fromLevel;
    for (const engine::Ref<engine::GameObject>& target : targets)
        if (engine::GameObject* go = target.Get()) go->SetActive(shown);
}

}  // namespace game

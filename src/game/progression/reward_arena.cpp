#include "game/progression/reward_arena.h"

#include "game/core/scene_master.h"
#include "game/progression/arena_item.h"

namespace game {

void RewardArena::OnEnable() {
    ArenaItem* arenas = ArenaItem::Instance();
    if (!arenas) return;
    arenaInProgress = arenas->GetItemInProgress();
    if (engine::UiImage* image = preview.Get())
        image->sprite = arenas->GetPreview(arenaInProgress).value_or("");
    arenas->SetNewestItem(arenaInProgress);
    arenas->CreateNewProgress();
}

void RewardArena::OnClaimClick() {
    ArenaItem* arenas = ArenaItem::Instance();
    if (arenas && !arenaInProgress.empty()) arenas->Unlock(arenaInProgress, false);
    Close();
}

void RewardArena::OnSkipClick() {
    Close();
}

void RewardArena::Close() {
    if (SceneMaster* director = SceneMaster::Instance()) director->CloseScene(SceneID::RewardArena);
}

}  // namespace game

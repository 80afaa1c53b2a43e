/*
 * Takes the arena on offer when the scene is enabled and keeps its name until a button is pressed.
 * Claim unlocks that kept name, and both buttons end in Close.
 */
#include "game/progression/reward_arena.h"

#include <cctype>

#include "game/core/scene_master.h"
#include "game/progression/arena_item.h"

namespace game {
namespace {

std::string Capitals(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void RewardArena::OnEnable() {
    ArenaItem* arenas = ArenaItem::Instance();
    if (!arenas) return;
    // Read before CreateNewProgress moves the catalogue on; the label, the preview and the later
    // claim all use this one name.
    arenaInProgress = arenas->GetItemInProgress();
    if (engine::Text* label = itemName.Get()) label->text = Capitals(arenaInProgress);
    if (engine::UiImage* image = preview.Get())
        image->sprite = arenas->GetPreview(arenaInProgress).value_or("");
    arenas->SetNewestItem(arenaInProgress);
    arenas->CreateNewProgress();
}

void RewardArena::OnClaimClick() {
    ArenaItem* arenas = ArenaItem::Instance();
    // An empty name means nothing was on offer, so the unlock is skipped and the scene just
    // closes.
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

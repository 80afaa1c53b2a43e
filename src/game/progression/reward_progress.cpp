/*
 * Adds a win's share to the skin progress, animates the bar and later opens a reward that has come
 * due. OnEnable stores the new value at once and sets the range that Update then plays through
 * Show.
 */
#include "game/progression/reward_progress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/core/level_choice.h"
#include "game/core/scene_master.h"
#include "game/progression/arena_item.h"
#include "game/progression/outfit_item.h"

namespace game {

void RewardProgress::OnEnable() {
    OutfitItem* skins = OutfitItem::Instance();
    const bool offering = skins && !skins->IsFull();
    if (engine::GameObject* r = row.Get()) r->SetActive(offering);
    if (!offering) return;
    from_ = std::clamp(skins->UnlockProgress(), 0.0f, 1.0f);
    to_ = std::min(from_ + sharePerWin, 1.0f);
    // Saved before the bar moves, so leaving the panel early does not lose the share.
    skins->SetUnlockProgress(to_);
    started_ = world().time().unscaledTime;
    if (engine::UiImage* image = icon.Get())
        image->sprite = skins->GetPreview(skins->GetItemInProgress()).value_or("");
    Show(from_);
}

void RewardProgress::Update() {
    if (shown_ >= to_) return;
    // Unscaled time keeps the bar moving when game time is slowed or stopped. A fillSeconds of 0
    // or less jumps straight to the end.
    const float t = fillSeconds > 0
                        ? static_cast<float>(world().time().unscaledTime - started_) / fillSeconds
                        : 1.0f;
    // From 0.25 to 0.5 over 0.6 s, 0.3 s gives t = 0.5 and 0.375, shown as 38%.
    Show(from_ + (to_ - from_) * std::clamp(t, 0.0f, 1.0f));
}

void RewardProgress::Show(float value) {
    shown_ = value;
    if (engine::UiImage* image = fill.Get()) image->fillAmount = value;
    if (engine::Text* label = percent.Get())
        label->text = std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

void RewardProgress::OpenDueReward() {
    SceneMaster* director = SceneMaster::Instance();
    // The level just won is still on screen: the reload NEXT asks for comes later.
    const int32_t won = LevelChoice::LevelOnScreen();
    if (!director || won <= 0) return;
    ArenaItem* arenas = ArenaItem::Instance();
    OutfitItem* skins = OutfitItem::Instance();
    // The arena goes first: with arenaEvery 10, winning level 10 opens it even when the skin is
    // due. The skin progress stays at 1, so that reward can open after level 11.
    if (arenaEvery > 0 && won > 0 && won % arenaEvery == 0 && arenas && !arenas->IsFull()) {
        director->OpenScene(SceneID::RewardArena);
    } else if (skins && !skins->IsFull() && skins->UnlockProgress() >= 1.0f) {
        director->OpenScene(SceneID::RewardSkin);
    }
}

}  // namespace game

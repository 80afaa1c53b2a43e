/*
 * Each enable starts the star sequence afresh: running routines stop, the gold stars are hidden,
 * and FillInTurn reveals the earned ones with waits between. Fill only stores the count unless the
 * panel is already active.
 */
#include "game/ui/win_stars.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"

namespace game {

void WinStars::Fill(int32_t stars) {
    // Capped at the number of slots, so FillInTurn never indexes past fills.
    stars_ = std::clamp<int32_t>(stars, 0, static_cast<int32_t>(fills.size()));
    // Normally the panel is still hidden here and OnEnable starts the filling; a panel
    // already on screen fills now.
    if (isActiveAndEnabled()) OnEnable();
}

void WinStars::OnEnable() {
    StopAllRoutines();
    filled_ = 0;
    for (engine::Ref<engine::GameObject>& star : fills)
        if (engine::GameObject* s = star.Get()) s->SetActive(false);
    if (stars_ > 0) StartRoutine(FillInTurn());
}

engine::Routine WinStars::FillInTurn() {
    co_await engine::wait::Seconds(firstDelay);
    for (int32_t i = 0; i < stars_; ++i) {
        if (i > 0) co_await engine::wait::Seconds(between);
        if (engine::GameObject* star = fills[static_cast<size_t>(i)].Get()) {
            // Zeroed before activation, so the star does not flash at its old scale before the
            // pop.
            star->transform().localScale = engine::Vector3(0);
            star->SetActive(true);
            engine::Tweens::Scale(star->transform(), 1.0f, popTime).SetEase(engine::Ease::OutBack);
        }
        filled_ = i + 1;
        SoundManager::Play(SFXConst::STAR(i + 1));
    }
}

}  // namespace game

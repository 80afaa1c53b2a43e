/*
 * Shows the level won and its coins, then pays the coins into the profile. Every enable refreshes
 * the texts and the pop-in, but only the first schedules the payment. After the delay the coins
 * reach Credit when the burst completes, or directly if there is no burst or the panel has gone.
 */
#include "game/ui/level_reward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/saturating.h"
#include "engine/tween/tweens.h"
#include "game/core/level_choice.h"
#include "game/core/play_boosts.h"
#include "game/core/profile.h"
#include "game/ui/level_ui.h"

namespace game {

namespace {
constexpr float kBumpScale = 1.25f;
constexpr float kBumpTime = 0.12f;
constexpr float kPopFrom = 0.7f;
constexpr float kPopTime = 0.35f;

// The saturating add holds a nearly full balance at the limit instead of letting it wrap. Without
// a profile nothing is credited.
void Credit(int32_t coins) {
    if (Profile* p = Profile::Instance()) p->SetCoins(engine::SaturatingAdd(p->Coins(), coins));
}
}  // namespace

int32_t LevelReward::Amount() const {
    // Worked out in double and clamped before the cast, since the product may not fit 32 bits.
    // With 50 coins and a boost of 1.25, 62.5 rounds to 63.
    const double boosted = std::round(static_cast<double>(coins) * PlayBoosts::Current().winCoins);
    return static_cast<int32_t>(
        std::clamp(boosted, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void LevelReward::OnEnable() {
    const int32_t level = LevelChoice::CurrentLevelNumber();
    if (engine::Text* t = title.Get()) t->text = LevelUI::Format(titleFormat, level);
    if (engine::Text* a = amountText.Get()) a->text = LevelUI::Format(amountFormat, Amount());
    for (const engine::Ref<engine::Transform>& part : popIn) {
        engine::Transform* t = part.Get();
        if (!t) continue;
        t->localScale = engine::Vector3(kPopFrom);
        engine::Tweens::Scale(*t, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
    }
    if (paid_) return;
    // Set before the delay starts, so a second enable during it cannot schedule another payment.
    paid_ = true;
    engine::Ref<LevelReward> self(this);
    // Taken now because Amount needs the component, which the fallback below has to do without.
    const int32_t amount = Amount();
    engine::Tweens::DelayedCall(
        burstDelay,
        [self, amount] {
            // The panel may be gone already (the next level is loading): pay anyway.
            if (LevelReward* r = self.Get())
                r->Pay();
            else
                Credit(amount);
        },
        false);
}

void LevelReward::Pay() {
    const int32_t amount = Amount();
    CollectAnimation* b = burst.Get();
    if (!b) {
        Credit(amount);
        return;
    }
    if (engine::Transform* from = burstFrom.Get()) b->transform().SetPosition(from->position());
    engine::Ref<engine::Transform> punch = bump;
    b->Collect([amount] { Credit(amount); },
               [punch](float) {
                   engine::Transform* t = punch.Get();
                   if (!t) return;
                   // An icon may land while the last punch is still running; without the kill two
                   // tweens would drive the same scale.
                   engine::Tweens::Kill(t);
                   t->localScale = engine::Vector3(kBumpScale);
                   engine::Tweens::Scale(*t, 1.0f, kBumpTime);
               });
}

}  // namespace game

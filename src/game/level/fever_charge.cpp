/*
 * Turns each frame's rise of the shared piece count into a single gauge addition, kept whole when
 * fills overlap.
 */
#include "game/level/fever_charge.h"

#include <algorithm>

#include "game/core/play_boosts.h"
#include "game/level/ant.h"
#include "game/level/fever.h"
#include "game/level/gameplay.h"

namespace game {

void FeverCharge::Start() {
    counted_ = Ant::CollectCount;
}

void FeverCharge::Update() {
    const int32_t now = Ant::CollectCount;
    const int32_t fresh = now - counted_;
    // Moved on before the early returns, so pieces counted outside play are dropped, not paid out
    // later.
    counted_ = now;
    if (fresh <= 0) return;  // nothing new, or a new level started the count again
    Gameplay* gp = Gameplay::Instance;
    if (!gp || gp->State() != Gameplay::GameState::Play || !Fever::Instance) return;
    float amount = amountPerPiece * PlayBoosts::Current().feverCharge * static_cast<float>(fresh);
    // With a factor of 1, a piece arriving at 0.10 of a fill heading for 0.25 asks for 0.25 + 0.15
    // = 0.40, so the new target is 0.50.
    if (Fever::IsCharging()) amount += std::max(0.0f, target_ - Fever::Value());
    target_ = Fever::Value() + amount;
    Fever::Instance->ChangeAmount(amount);
}

}  // namespace game

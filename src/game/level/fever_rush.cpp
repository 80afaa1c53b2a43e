#include "game/level/fever_rush.h"

#include <cmath>

#include "engine/nav/nav_surface.h"
#include "engine/tween/tweens.h"
#include "game/core/play_boosts.h"
#include "game/level/ant.h"
#include "game/level/fever.h"
#include "game/level/gameplay.h"

namespace game {

namespace {
constexpr float kBannerPop = 0.3f;

void PopIn(engine::GameObject& banner) {
    banner.SetActive(true);
    banner.transform().localScale = engine::Vector3(0.4f);
    engine::Tweens::Scale(banner.transform(), 1.0f, kBannerPop).SetEase(engine::Ease::OutBack);
}

// The banner belongs to play: in warm-up the caption holds the screen (a fever carried
// over from the last level waits for the first touch), and the win card ends it.
bool InPlay() {
    return Gameplay::Instance && Gameplay::Instance->State() == Gameplay::GameState::Play;
}
}  // namespace

float FeverRush::WantedSpeed() const {
    const float normal = baseSpeed * PlayBoosts::Current().antSpeed;
    return Fever::IsFevering() ? normal * speedFactor : normal;
}

void FeverRush::OnEnable() {
    engine::Ref<engine::GameObject> b = banner;
    Fever::OnStartFever = [b] {
        if (engine::GameObject* go = b.Get(); go && InPlay()) PopIn(*go);
    };
    Fever::OnEndFever = [b] {
        if (engine::GameObject* go = b.Get()) {
            engine::Ref<engine::GameObject> ref(go);
            engine::Tweens::Scale(go->transform(), 0.0f, kBannerPop)
                .SetEase(engine::Ease::InBack)
                .OnComplete([ref] {
                    if (engine::GameObject* g = ref.Get()) g->SetActive(false);
                });
        }
    };
}

void FeverRush::OnDisable() {
    Fever::OnStartFever = nullptr;
    Fever::OnEndFever = nullptr;
}

void FeverRush::ApplySpeed(float speed) {
    for (Ant* ant : world().FindObjectsOfType<Ant>()) {
        engine::NavAgent* agent = ant->agent.Get();
        if (!agent || std::abs(agent->speed - speed) < 1e-4f) continue;
        agent->speed = speed;
        if (agent->isOnNavMesh() && agent->isActiveAndEnabled()) {
            agent->SetEnabled(false);
            agent->SetEnabled(true);
        }
    }
}

void FeverRush::Update() {
    const bool fevering = Fever::IsFevering();
    // Idle levels cost nothing: ants are visited during a fever, once after it, and once
    // when an upgrade bought meanwhile changes their speed.
    const float boost = PlayBoosts::Current().antSpeed;
    if (baseSpeed > 0 && (fevering || rushing_ || boost != appliedBoost_))
        ApplySpeed(WantedSpeed());
    rushing_ = fevering;
    appliedBoost_ = boost;
    if (engine::CanvasGroup* t = tint.Get()) {
        const float target = fevering ? tintAlpha * (0.55f + 0.45f * Fever::GlowAlpha()) : 0.0f;
        // Eases in and out instead of snapping at the fever's start and end.
        const float k = 1.0f - std::exp(-8.0f * world().time().deltaTime);
        t->alpha += (target - t->alpha) * k;
        const bool visible = t->alpha > 0.002f;
        if (t->gameObject().activeSelf() != visible) t->gameObject().SetActive(visible);
    }
    engine::GameObject* b = banner.Get();
    if (!b) return;
    const bool wanted = fevering && InPlay();
    if (wanted && !b->activeSelf()) {
        PopIn(*b);
    } else if (!wanted && b->activeSelf()) {
        if (fevering) {
            engine::Tweens::Kill(&b->transform());  // play ended mid-fever: out at once
            b->SetActive(false);
        } else if (!engine::Tweens::IsTweening(&b->transform())) {
            b->SetActive(false);  // after the fever's own pop-out
        }
    }
}

}  // namespace game

/*
 * Runs a gauge from 0 to 1 that fills by tweened amounts and, at the threshold, starts a timed
 * fever that empties it. Gauge, tweens and glow live in one run-local state shared by the static
 * functions and the tween callbacks; the component supplies the settings and draws the result.
 * ChangeAmount leads to StartFever, whose reducing tween ends in EndFever.
 */
#include "game/level/fever.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/achievement_earned.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration.h"

namespace game {

namespace {

struct FeverState {
    float val = 0;
    engine::Tween changeTween;
    engine::Tween feverReduceTween;
    float feverTimeStatic = 10;
    float glowAlpha = 0;
    engine::Tween glowTween;
};

const engine::RunLocal<FeverState> gState;

FeverState& S() {
    return gState.Get();
}

// Holds the gauge in range, so the idle drain in Update stops at 0.
void SetValue(float v) {
    S().val = std::clamp(v, 0.0f, 1.0f);
}

void EndFever() {
    // Tested because TurnOff may clear the callback while a fever is running.
    if (*Fever::OnEndFever) (*Fever::OnEndFever)();
    S().glowTween.Kill();
    S().glowAlpha = 0;
}

void StartFever() {
    if (*Fever::OnStartFever) (*Fever::OnStartFever)();
    PostAchievement(Fever::Instance, MissionIds::START_FEVERS);
    SoundManager::Play(SFXConst::FEVER_START());
    Vibration::Vibrate(Vibration::LIGHT, 0.2f);
    // Starts from the 1 that ChangeAmount has just set; with 10 s the gauge reads 0.5 after 5 s.
    // IsFevering is true while this tween plays.
    S().feverReduceTween =
        engine::Tweens::Value(S().val, 0.0f, S().feverTimeStatic, [](float v) { SetValue(v); })
            .SetEase(engine::Ease::Linear)
            .OnComplete(EndFever);
    S().glowTween.Kill();
    // Loops without end, so EndFever has to kill it.
    S().glowTween = engine::Tweens::Value(0.0f, 1.0f, Fever::GLOW_TIME, [](float a) {
                        S().glowAlpha = a;
                    }).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

engine::RunLocal<Fever*> Fever::Instance{nullptr};
engine::RunLocal<std::function<void()>> Fever::OnStartFever;
engine::RunLocal<std::function<void()>> Fever::OnEndFever;

float Fever::Value() {
    return S().val;
}
bool Fever::IsCharging() {
    return S().changeTween.IsPlaying();
}
bool Fever::IsFevering() {
    return S().feverReduceTween.IsPlaying();
}
float Fever::GlowAlpha() {
    return S().glowAlpha;
}
float Fever::FeverTime() {
    return S().feverTimeStatic;
}

void Fever::TurnOn() {
    SetValue(0);
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void Fever::TurnOff() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    OnStartFever = nullptr;
    OnEndFever = nullptr;
}

void Fever::ChangeAmount(float amount) {
    // A charge during a fever is ignored, as its tween would compete with the reducing one for the
    // gauge.
    if (IsFevering()) return;
    S().changeTween.Kill();
    // A new charge starts from where the gauge stands, and the rest of the old one is dropped.
    const float from = S().val;
    S().changeTween = engine::Tweens::Value(from, from + amount, CHANGE_TIME, [](float v) {
        SetValue(v);
        if (S().val >= FEVER_THRESHOLD) {
            // The gauge is filled and the charge stopped before StartFever, which reads the value
            // as its starting point.
            S().val = 1;
            S().changeTween.Kill();
            StartFever();
        }
    });
}

void Fever::Awake() {
    Instance = this;
    S().feverTimeStatic = feverTime;
}

void Fever::OnDestroy() {
    // A newer Fever may have taken Instance, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void Fever::Update() {
    if (engine::UiImage* f = fill.Get()) {
        engine::RectTransform& rt = f->rectTransform();
        rt.SetSize({rt.size().x, minHeight + (maxHeight - minHeight) * S().val});
    }
    if (engine::UiImage* g = glow.Get()) g->color.a = S().glowAlpha;
    // Drains only when idle, since both tweens set the gauge themselves.
    if (!IsCharging() && !IsFevering()) SetValue(S().val - reduceSpeed * world().time().deltaTime);
}

}  // namespace game

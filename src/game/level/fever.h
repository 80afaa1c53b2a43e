#pragma once
// Fever: the vertical fever gauge of the level interface. Amounts added with
// ChangeAmount fill it over 0.5 s; when it reaches 0.95 it snaps to full and a fever
// starts: for feverTime seconds the gauge drains linearly to empty while the glow
// pulses (alpha 0 -> 1 -> 0, 0.35 s each way), and the static hooks announce the start
// and the end. Outside charging and fever the gauge empties by reduceSpeed per second.
//
// The value and the animations are static: one gauge state for the whole run, kept
// across scene loads (a fever that started in one level goes on in the next); a new run
// starts with an empty gauge. The animations play on game time.
//
// States: idle (draining by itself), charging (the fill animation plays), fevering (the
// drain animation plays). During a fever ChangeAmount does nothing and the idle drain
// waits.

#include <functional>

#include "engine/core/run_local.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"

namespace game {

class Fever : public engine::Component {
  public:
    static constexpr float FEVER_THRESHOLD = 0.95f;
    static constexpr float CHANGE_TIME = 0.5f;  // seconds of a fill animation
    static constexpr float GLOW_TIME = 0.35f;   // seconds of one way of the glow pulse

    engine::Ref<engine::GameObject> panel;  // shown by TurnOn, hidden by TurnOff
    engine::Ref<engine::UiImage> fill;      // its height shows the value
    engine::Ref<engine::UiImage> glow;      // its alpha pulses during a fever
    float minHeight = 0;                    // fill height at value 0, canvas units
    float maxHeight = 0;                    // fill height at value 1
    float reduceSpeed = 0.05f;              // idle drain, value per second
    float feverTime = 10;                   // seconds; copied to the shared state at creation

    // ---- Shared state -----------------------------------------------------------------
    static engine::RunLocal<Fever*> Instance;  // the live gauge, or none
    static float Value();                      // in [0, 1]
    static bool IsCharging();
    static bool IsFevering();
    static float GlowAlpha();
    static float FeverTime();  // the fever length in use
    // Hooks run when a fever starts and ends; either may be empty. TurnOff clears both.
    static engine::RunLocal<std::function<void()>> OnStartFever;
    static engine::RunLocal<std::function<void()>> OnEndFever;

    // Value 0 and the panel shown.
    void TurnOn();
    // Panel hidden and both hooks cleared; running animations go on.
    void TurnOff();
    // Adds `amount` (negative lowers) over 0.5 s; ignored during a fever. A call during
    // a fill animation restarts it from the value reached so far.
    void ChangeAmount(float amount);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game

#pragma once
// FeverRush: what a fever does to the level, so the player feels it. While the gauge
// is fevering the ants run speedFactor times their normal speed (baseSpeed times the
// speed upgrade's PlayBoosts::antSpeed), a warm tint glows
// over the screen with the gauge's pulse, and a banner shows. The fever's start and
// end hooks pop the banner in and out; the speed and the tint follow Fever::IsFevering
// every frame, so a fever carried over from the last level is felt at once. The banner
// shows only while the level is in play: in warm-up the caption holds its place on the
// screen, and the win hides it under no card.
//
// A navigation agent takes its speed when it joins the surface, so an ant whose speed
// changes is taken off and put back on the surface (it keeps its destination).

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace game {

class FeverRush : public engine::Component {
  public:
    float speedFactor = 1.7f;  // ant speed during a fever, times baseSpeed
    float baseSpeed = 0;       // the ants' speed before upgrades (units/s); 0: speed left alone
    engine::Ref<engine::CanvasGroup> tint;   // warm screen tint (its group alpha), may be none
    float tintAlpha = 0.55f;                 // tint alpha at the top of the pulse
    engine::Ref<engine::GameObject> banner;  // shown during a fever, may be none

    // The ant speed for the current fever state.
    float WantedSpeed() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ApplySpeed(float speed);
    bool rushing_ = false;       // speeds were last set for a fever
    float appliedBoost_ = 1.0f;  // the speed upgrade's factor the ants walk with
};

}  // namespace game

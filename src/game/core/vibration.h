#pragma once
// Vibration: the phone's buzz, standing in as a rumble of connected game controllers and
// a small shake of the main camera (when it carries a CameraShake). Nothing happens while
// UserSettings::VibrateOn is off.

namespace game {

class Vibration {
  public:
    static constexpr float LIGHT = 0.35f;
    static constexpr float STRONG = 0.8f;
    static constexpr float SHAKE_PER_STRENGTH = 0.12f;  // world units of camera wobble

    static void Vibrate(float strength = LIGHT, float seconds = 0.15f);
};

}  // namespace game

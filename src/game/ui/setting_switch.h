#pragma once
// SettingSwitch: one switch of the settings screen, bound to one of the player's
// switches in UserSettings (stored at once, so it holds across runs). A tap flips it;
// its look follows the stored value whenever it is enabled: `onLook` shown while on,
// `offLook` while off.
//
// Flipping the music starts or stops the background music at once; turning vibration
// on gives one short buzz, so the player feels what was switched on. Sound needs
// nothing: every effect asks UserSettings as it plays.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class SettingSwitch : public engine::Component {
  public:
    enum class Setting { Sound, Music, Vibration };

    Setting setting = Setting::Sound;
    engine::Ref<engine::GameObject> onLook;
    engine::Ref<engine::GameObject> offLook;

    bool IsOn() const;
    void Toggle();  // the switch's tap
    void Refresh();

    void OnEnable() override { Refresh(); }
};

const char* SettingName(SettingSwitch::Setting setting);  // "Sound", "Music", "Vibration"

}  // namespace game

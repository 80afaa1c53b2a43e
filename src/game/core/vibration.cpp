/*
 * Turns one request into a controller rumble and a camera shake, both behind the player's switch.
 */
#include "game/core/vibration.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/camera_shake.h"
#include "engine/platform/platform_services.h"
#include "game/core/profile.h"
#include "game/core/user_settings.h"

namespace game {

void Vibration::Vibrate(float strength, float seconds) {
    UserSettings* settings = UserSettings::Instance();
    if (!settings || !settings->VibrateOn()) return;
    engine::PlatformServices::Get().Vibrate(strength, seconds);
    // The shake is scaled from the same request: the defaults, 0.35 for 0.15 s, give 0.042 units
    // for 0.225 s.
    if (engine::Camera* camera = engine::Camera::main())
        if (auto* shake = camera->GetComponent<engine::CameraShake>())
            shake->Shake(strength * SHAKE_PER_STRENGTH, seconds * 1.5f);
}

}  // namespace game

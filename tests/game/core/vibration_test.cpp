/*
 * Checks that one Vibrate call reaches both the haptics and the camera shake, and that the user
 * setting silences both. A fake motor records the requests and a tagged camera carries the shake.
 */
#include "game/core/vibration.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/camera_shake.h"
#include "engine/platform/platform_services.h"
#include "game/core/profile.h"
#include "game/core/user_settings.h"
#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class VibrationTest : public GameFixture {
  protected:
    VibrationTest() {
        auto motor = std::make_unique<engine::FakeHaptics>();
        // The raw pointer is taken before the move, which hands ownership to the platform services
        // and empties motor.
        haptics = motor.get();
        engine::PlatformServices::Get(world()).SetHaptics(std::move(motor));
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        shake = &cam.AddComponent<engine::CameraShake>();
    }
    engine::FakeHaptics* haptics = nullptr;
    engine::CameraShake* shake = nullptr;
};

TEST_F(VibrationTest, BuzzesAndShakesOnlyWhileTheSettingIsOn) {
    Vibration::Vibrate(Vibration::STRONG, 0.2f);
    ASSERT_EQ(haptics->requests.size(), 1u);
    EXPECT_FLOAT_EQ(haptics->requests[0].strength, Vibration::STRONG);
    EXPECT_FLOAT_EQ(haptics->requests[0].seconds, 0.2f);
    EXPECT_TRUE(shake->shaking());
    // Well past the 0.2 s asked for, so the next shake check starts from a still camera.
    StepSeconds(0.5);
    EXPECT_FALSE(shake->shaking());

    UserSettings::Instance()->SetVibrateOn(false);
    Vibration::Vibrate();
    // Still the one request from before the setting went off.
    EXPECT_EQ(haptics->requests.size(), 1u);
    EXPECT_FALSE(shake->shaking());
    EXPECT_EQ(engine::PlatformServices::Get(world()).vibrations(), 1);
}

}  // namespace

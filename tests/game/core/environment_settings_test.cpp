// EnvironmentSettings: fog onto the scene's render settings, the camera and light taken
// from model objects among its children.
#include "game/core/environment_settings.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_system.h"
#include "support/game_fixture.h"

using namespace engine;
using game::EnvironmentSettings;

namespace {

class EnvironmentSettingsTest : public testing_support::GameFixture {
  protected:
    // The main camera starts with values the model camera does not have (field of view 55 against
    // 40, another position), so copied settings can be told from untouched ones. The render
    // settings sit on an object of their own, which lets a test destroy them alone.
    EnvironmentSettingsTest() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {0, 10, -5};
        mainCamera = &cam.AddComponent<Camera>();
        mainCamera->lens.fieldOfView = 55;
        settings = &GameObject::Create("Look").AddComponent<RenderSettings>();
    }

    // An arena root whose settings are applied at its first frame.
    EnvironmentSettings& Arena() {
        world().BeginConstruction(&world().activeScene());
        GameObject& root = GameObject::Create("Arena");
        EnvironmentSettings& env = root.AddComponent<EnvironmentSettings>();
        arena = &root;
        world().EndConstruction();
        // Callers fill in the fields of the returned component before Step(), which runs that
        // first frame.
        return env;
    }
    // Needs Arena() first: the model becomes a child of `arena`, which is null until then. The
    // tests call it before Step(), so the child is there when the arena's first frame comes.
    Camera& ModelCamera() {
        GameObject& go = GameObject::Create("Camera Model", &arena->transform());
        go.transform().localPosition = {1, 20, -8};
        go.transform().SetLocalEulerAngles({60, 10, 0});
        Camera& c = go.AddComponent<Camera>();
        c.lens.fieldOfView = 40;
        c.lens.nearClip = 1;
        c.lens.farClip = 90;
        c.clear = ClearMode::SolidColor;
        c.background = Color::Rgb(0x102030);
        go.SetActive(false);  // a model: never draws by itself
        return c;
    }

    Camera* mainCamera = nullptr;
    RenderSettings* settings = nullptr;
    GameObject* arena = nullptr;
};

TEST_F(EnvironmentSettingsTest, FogGoesToTheActiveRenderSettingsAtTheFirstFrame) {
    struct Case {
        bool fog;
        EnvironmentSettings::FogKind kind;
        FogMode expected;
    } cases[] = {
        {true, EnvironmentSettings::FogKind::Linear, FogMode::Linear},
        {true, EnvironmentSettings::FogKind::ExponentialSquared, FogMode::ExponentialSquared},
        {false, EnvironmentSettings::FogKind::Exponential, FogMode::Off},
    };
    // Each round builds a new arena, because the settings go out at an arena's first frame and a
    // used one has had it.
    for (const Case& c : cases) {
        EnvironmentSettings& env = Arena();
        env.fog = c.fog;
        env.fogMode = c.kind;
        env.fogStart = 12;
        env.fogEnd = 34;
        env.fogDensity = 0.05f;
        env.fogColor = Color::Rgb(0xaabbcc);
        // No case expects Exponential, so a mode that was never written fails in each round.
        settings->fog.mode = FogMode::Exponential;  // something else before
        Step();
        EXPECT_EQ(settings->fog.mode, c.expected);
        // The distances, density and colour are written with the fog off too: the third case
        // expects them beside FogMode::Off.
        EXPECT_FLOAT_EQ(settings->fog.start, 12);
        EXPECT_FLOAT_EQ(settings->fog.end, 34);
        EXPECT_FLOAT_EQ(settings->fog.density, 0.05f);
        EXPECT_EQ(settings->fog.color, Color::Rgb(0xaabbcc));
        world().DestroyImmediate(arena);
    }
}

TEST_F(EnvironmentSettingsTest, WithoutRenderSettingsTheArenaBringsItsOwn) {
    // Destroyed before the arena exists, so the arena's first frame finds no settings to write to
    // and has to add a component to its own root.
    world().DestroyImmediate(&settings->gameObject());
    EnvironmentSettings& env = Arena();
    env.fog = true;
    Step();
    RenderSettings* added = arena->GetComponent<RenderSettings>();
    ASSERT_NE(added, nullptr);
    // The test leaves fogMode alone, so this also holds its default to Linear.
    EXPECT_EQ(added->fog.mode, FogMode::Linear);
    EXPECT_EQ(world().GetSystem<RenderSystem>()->activeSettings(), added);
    (void)env;
}

TEST_F(EnvironmentSettingsTest, TheMainCameraTakesTheModelCamerasSettings) {
    EnvironmentSettings& env = Arena();
    env.overrideCanmeraSettings = true;
    Camera& model = ModelCamera();
    Step();
    // Nothing here assigns cameraConfig: the arena finds the child camera by itself, inactive
    // though it is.
    EXPECT_EQ(env.cameraConfig.Get(), &model);
    const Vector3 p = mainCamera->transform().position();
    // The model's local position serves as the expected world position, since the arena root is
    // not moved.
    EXPECT_NEAR(glm::distance(p, Vector3(1, 20, -8)), 0, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the single components.
    EXPECT_NEAR(
        std::abs(glm::dot(mainCamera->transform().localRotation, model.transform().localRotation)),
        1, 1e-5f);
    EXPECT_FLOAT_EQ(mainCamera->lens.fieldOfView, 40);
    EXPECT_FLOAT_EQ(mainCamera->lens.nearClip, 1);
    EXPECT_FLOAT_EQ(mainCamera->lens.farClip, 90);
    EXPECT_EQ(mainCamera->clear, ClearMode::SolidColor);
    EXPECT_EQ(mainCamera->background, Color::Rgb(0x102030));
    EXPECT_EQ(Camera::main(), mainCamera);  // the model stays a model
}

TEST_F(EnvironmentSettingsTest, CameraIsLeftAloneWithoutModelOrWithoutTheSwitch) {
    for (bool withModel : {false, true}) {
        EnvironmentSettings& env = Arena();
        // The first round has the switch on but no model, the second a model with the switch off.
        // Both conditions are needed before the main camera changes.
        env.overrideCanmeraSettings = !withModel;  // a model alone does nothing either
        if (withModel) ModelCamera();
        Step();
        EXPECT_FLOAT_EQ(mainCamera->lens.fieldOfView, 55) << withModel;
        EXPECT_NEAR(glm::distance(mainCamera->transform().position(), Vector3(0, 10, -5)), 0,
                    1e-5f);
        world().DestroyImmediate(arena);
    }
}

TEST_F(EnvironmentSettingsTest, LightSettingsComeFromTheModelLightOnRequest) {
    GameObject& sunObject = GameObject::Create("Sun");
    Light& sun = sunObject.AddComponent<Light>();
    EnvironmentSettings& env = Arena();
    GameObject& modelObject = GameObject::Create("Light Model", &arena->transform());
    modelObject.transform().SetLocalEulerAngles({50, -30, 0});
    Light& model = modelObject.AddComponent<Light>();
    model.color = Color::Rgb(0xffaa77);
    model.intensity = 1.3f;
    modelObject.SetActive(false);
    Step();
    // 0.85 is the intensity the light was created with. If the first frame had copied the model,
    // 1.3 would show here.
    EXPECT_FLOAT_EQ(sun.intensity, 0.85f);  // not applied by itself

    env.ApplyLightSettings(&sun);  // the switch is off
    EXPECT_FLOAT_EQ(sun.intensity, 0.85f);
    env.overrideLightSettings = true;
    // A null light has to be tolerated even with the switch on; the call after it does the
    // copying.
    env.ApplyLightSettings(nullptr);
    env.ApplyLightSettings(&sun);
    EXPECT_EQ(sun.color, Color::Rgb(0xffaa77));
    EXPECT_FLOAT_EQ(sun.intensity, 1.3f);
    EXPECT_NEAR(std::abs(glm::dot(sun.transform().localRotation, model.transform().localRotation)),
                1, 1e-5f);
    // The live light is what the frame is lit with.
    EXPECT_EQ(world().GetSystem<RenderSystem>()->activeLight(), &sun);
    // The direction comes from the transform's forward axis, so the rotation taken from the model
    // decides where the light falls.
    const DirectionalLight lit = sun.Apply({});
    EXPECT_NEAR(glm::distance(lit.direction, sun.transform().forward()), 0, 1e-5f);
    EXPECT_FLOAT_EQ(lit.intensity, 1.3f);
}

}  // namespace

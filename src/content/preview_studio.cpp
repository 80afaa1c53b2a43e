#include "content/preview_studio.h"

#include "content/art/skins.h"
#include "content/layers.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/figure_renderer.h"
#include "engine/graphics/mesh_renderer.h"

namespace content {

using namespace engine;

namespace {

// Each capture stands on its own, far from the others.
const Vector3 SKINS_AT{0, 0, 0};

void BuildLight(World&) {
    GameObject& env = GameObject::Create("Environment");
    RenderSettings& rs = env.AddComponent<RenderSettings>();
    rs.light.direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.55f));
    rs.light.intensity = 1.05f;
    rs.fog.mode = FogMode::Off;
}

game::CaptureSkin& BuildSkinCapture(World& world, const std::filesystem::path& dataPath) {
    GameObject& root = GameObject::Create("SkinCapture");
    root.transform().localPosition = SKINS_AT;
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().localPosition = SKINS_AT + Vector3(0.55f, 0.46f, 0.8f);
    cam.transform().LookAt(SKINS_AT + Vector3(0, 0.11f, -0.02f));
    Camera& c = cam.AddComponent<Camera>();
    c.lens.fieldOfView = 30;
    c.lens.nearClip = 0.05f;
    c.lens.farClip = 20;
    c.targetTexture = "skin_capture";
    c.targetWidth = c.targetHeight = 256;
    c.background = Color::Rgb(0xfffaf0);
    c.backgroundBottom = Color::Rgb(0xffe6bf);

    game::CaptureSkin& capture = root.AddComponent<game::CaptureSkin>();
    capture.cam = &c;
    capture.savePath = "Skins/Preview";
    capture.dataPath = dataPath;
    for (const SkinDesign& skin : Skins()) {
        GameObject* model = world.LoadTemplate("Skins/" + skin.name);
        if (!model) continue;
        GameObject* part = &model->transform().Find("Model")->gameObject();
        GameObject& child = world.Instantiate(*part, &root.transform());
        child.SetName(skin.name);
        child.transform().localScale = Vector3(1.0f);
        if (auto* figure = child.GetComponent<FigureRenderer>()) figure->walkInPlace = 0;
    }
    return capture;
}

}  // namespace

std::vector<game::CaptureSkin*> BuildPreviewStudio(World& world,
                                                   const std::filesystem::path& dataPath) {
    BuildLight(world);
    return {&BuildSkinCapture(world, dataPath)};
}

}  // namespace content

#include "content/key_prefab.h"

#include <cmath>

#include "content/layers.h"
#include "content/palette.h"
#include "content/prefabs.h"
#include "engine/physics/collider.h"
#include "game/level/key.h"
#include "game/level/puff_effect.h"

namespace content {

using namespace engine;

void RegisterKeyTemplate(World& world) {
    world.RegisterTemplate("Key", [](GameObject& root) {
        root.layer = LAYER_DEFAULT;  // neither floor nor obstacle: ants walk through it
        SphereCollider& trigger = root.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.45f;
        trigger.center = {0, 0.2f, 0};

        GameObject& model = GameObject::Create("Model", &root.transform());
        model.transform().localPosition = {0, 0.28f, 0};
        model.transform().SetLocalEulerAngles({0, 35, 0});
        const Color gold = palette::kUiGold;
        const Color deep = palette::kUiGoldInk;
        AddShape(model, "Bow", BuiltinMesh::Torus, gold, {-0.22f, 0, 0}, {0.26f, 0.26f, 0.26f},
                 {90, 0, 0});
        AddShape(model, "Shaft", BuiltinMesh::Cylinder, gold, {0.1f, 0, 0}, {0.07f, 0.26f, 0.07f},
                 {0, 0, 90});
        AddShape(model, "Tooth", BuiltinMesh::Box, deep, {0.26f, 0, 0.07f}, {0.06f, 0.06f, 0.1f});
        AddShape(model, "Tooth 2", BuiltinMesh::Box, deep, {0.16f, 0, 0.06f},
                 {0.05f, 0.05f, 0.08f});
        AddShape(model, "Shadow", BuiltinMesh::Disc, Color::Rgb(0x3d2c5e, 0.25f), {0, -0.26f, 0},
                 {0.45f, 1, 0.3f});

        GameObject& fx = GameObject::Create("PickupFX", &root.transform());
        fx.transform().localPosition = {0, 0.3f, 0};
        for (int i = 0; i < 8; ++i) {
            const float a = i * 0.785398f;
            AddShape(fx, "Spark", BuiltinMesh::Sphere, i % 2 ? gold : palette::kUiWhite,
                     {0.3f * std::cos(a), 0.08f * (i % 3), 0.3f * std::sin(a)}, Vector3(0.1f));
        }
        fx.AddComponent<game::PuffEffect>().duration = 0.7f;

        game::Key& key = root.AddComponent<game::Key>();
        key.model = &model;
        key.fx = &fx;
    });
}

}  // namespace content

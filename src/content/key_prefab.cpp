/*
 * Builds the key pickup on a given root: a trigger sphere to touch, a model to look at and a ring
 * of eight sparks for the pickup. The Key component goes on last and gets pointers to the model
 * and the sparks, which are children of that same root. The root's own position is left alone, so
 * a caller such as the level builder can place it first.
 */
#include "content/key_prefab.h"

#include <cmath>

#include "content/layers.h"
#include "content/palette.h"
#include "content/prefabs.h"
#include "engine/physics/collider.h"
#include "game/core/hover.h"
#include "game/level/key.h"
#include "game/level/puff_effect.h"

namespace content {

using namespace engine;

void BuildKey(GameObject& root) {
    root.layer = LAYER_DEFAULT;  // neither floor nor obstacle: ants walk through it
    SphereCollider& trigger = root.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.45f;
    trigger.center = {0, 0.2f, 0};

    // The model: a soft golden glow on the floor and the key above it, bobbing and
    // turning so that it catches the eye on a floor full of ants.
    GameObject& model = GameObject::Create("Model", &root.transform());
    const Color gold = palette::kUiGold;
    const Color deep = palette::kUiGoldInk;
    // The discs lie 0.01 and 0.02 above the floor's top at y = 0: sharing a plane with it or with
    // each other would make them flicker.
    AddShape(model, "Glow", BuiltinMesh::Disc, Color::Rgb(0xffd54a, 0.35f), {0, 0.01f, 0},
             {0.9f, 1, 0.9f});
    AddShape(model, "Shadow", BuiltinMesh::Disc, Color::Rgb(0x3d2c5e, 0.18f), {0, 0.02f, 0},
             {0.5f, 1, 0.35f});
    GameObject& figure = GameObject::Create("Figure", &model.transform());
    figure.transform().localPosition = {0, 0.42f, 0};
    figure.transform().localScale = Vector3(1.5f);
    figure.transform().SetLocalEulerAngles({-30, 35, 0});  // its face towards the camera
    AddShape(figure, "Bow", BuiltinMesh::Torus, gold, {-0.22f, 0, 0}, {0.26f, 0.26f, 0.26f});
    AddShape(figure, "Shaft", BuiltinMesh::Cylinder, gold, {0.1f, 0, 0}, {0.08f, 0.26f, 0.08f},
             {0, 0, 90});
    AddShape(figure, "Tooth", BuiltinMesh::Box, deep, {0.26f, 0, 0.07f}, {0.07f, 0.07f, 0.12f});
    AddShape(figure, "Tooth 2", BuiltinMesh::Box, deep, {0.15f, 0, 0.06f}, {0.06f, 0.06f, 0.09f});
    // Goes on the figure and not on the model, so that the glow and the shadow don't move with the
    // key.
    figure.AddComponent<game::Hover>();

    GameObject& fx = GameObject::Create("PickupFX", &root.transform());
    fx.transform().localPosition = {0, 0.42f, 0};
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is a quarter of pi, so eight steps of 45 degrees close the ring. The heights
        // cycle through 0, 0.08 and 0.16.
        const float a = i * 0.785398f;
        AddShape(fx, "Spark", BuiltinMesh::Sphere, i % 2 ? gold : palette::kUiWhite,
                 {0.3f * std::cos(a), 0.08f * (i % 3), 0.3f * std::sin(a)}, Vector3(0.1f));
    }
    fx.AddComponent<game::PuffEffect>().duration = 0.7f;

    game::Key& key = root.AddComponent<game::Key>();
    key.model = &model;
    key.fx = &fx;
}

void RegisterKeyTemplate(World& world) {
    world.RegisterTemplate("Key", BuildKey);
}

}  // namespace content

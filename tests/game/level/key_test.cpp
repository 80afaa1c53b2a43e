/*
 * Puts a key from its template into a level and lets physics contact take it, then checks what one
 * pickup changes: the Key::Holding flag, the key's model, effect and trigger, the icon and the
 * sound. The level is loaded with no holes, so the bodies that meet the key are those a test puts
 * there. Walkers are set down at the key's place and the contact is found by the steps that
 * follow, so a test places, steps, then checks. Key::Holding and CollectKeyUI::Instance are static
 * and shared by the key, the icon and the tests.
 */
#include "game/level/key.h"

#include "content/layers.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "game/core/profile.h"
#include "game/ui/collect_key_ui.h"
#include "support/level_fixture.h"

using namespace game;
using testing_support::LevelFixture;

namespace {

class KeyTest : public LevelFixture {
  protected:
    KeyTest() {
        content::LevelDesign design = testing_support::OneHoleLevel();
        design.holes.clear();  // no ants of the level's own: the tests send their own
        Load(design);
    }
    Key& PlaceKey(engine::Vector3 at) {
        engine::GameObject& k = world().Instantiate(*world().LoadTemplate("Key"));
        k.transform().SetPosition(at);
        return *k.GetComponent<Key>();
    }
    // A moving body on `layer`, as an ant is one on the character layer.
    engine::GameObject& Walker(int layer, engine::Vector3 at) {
        engine::GameObject& go = engine::GameObject::Create("Walker");
        go.layer = layer;
        go.transform().SetPosition(at);
        auto& rb = go.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the walker stays where it is put: radius 0.14 at height
        // 0.2 spans 0.06 to 0.34, clear of a floor at 0.
        rb.isKinematic = true;
        rb.useGravity = false;
        go.AddComponent<engine::SphereCollider>().radius = 0.14f;
        return go;
    }
    CollectKeyUI& KeyIcon() {
        engine::GameObject& ui = engine::GameObject::Create("CollectKey");
        engine::GameObject& icon = engine::GameObject::Create("Icon", &ui.transform());
        ui.AddComponent<engine::Animator>();
        CollectKeyUI& c = ui.AddComponent<CollectKeyUI>();
        c.anim = &icon;
        c.Awake();  // fields are set after AddComponent here: take them again
        return c;
    }
    // Each comparison adds 1 or 0, so effects with other names leave the count alone.
    int Chimes() {
        int n = 0;
        for (const auto& e : engine::AudioSystem::Get(world()).effects())
            n += e.name == "collect-04";
        return n;
    }
};

TEST_F(KeyTest, AnAntTakesItOnceAndTheIconPlays) {
    // Set by hand first, so the false below can only come from placing the key.
    Key::Holding = true;
    Key& key = PlaceKey({2, 0, 2});
    EXPECT_FALSE(Key::Holding);  // a new key clears it
    EXPECT_TRUE(key.model->activeSelf());
    EXPECT_FALSE(key.fx->activeSelf());
    CollectKeyUI& icon = KeyIcon();
    EXPECT_FALSE(icon.anim->activeSelf());

    Walker(content::LAYER_CHARACTER, {2, 0.2f, 2});
    // The two centres are 0.1 apart and both are there before the first step, so a pickup that did
    // not guard itself would chime twice.
    Walker(content::LAYER_CHARACTER, {2.1f, 0.2f, 2});  // a second ant, the same step
    Step(3);
    EXPECT_TRUE(Key::Holding);
    EXPECT_FALSE(key.model->activeSelf());
    EXPECT_TRUE(key.fx->activeSelf());
    EXPECT_FALSE(key.triggerCollider->enabled());
    EXPECT_TRUE(icon.anim->activeSelf());
    EXPECT_EQ(Chimes(), 1);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Get(world()).effects().back().volume, 1.0f);

    Walker(content::LAYER_CHARACTER, {2, 0.2f, 2});  // a later ant: nothing more
    Step(3);
    EXPECT_EQ(Chimes(), 1);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 0);  // the pickup is no key in the profile
}

TEST_F(KeyTest, NothingButAnAntPicksItUp) {
    Key& key = PlaceKey({-2, 0, 1});
    // Same place and height relative to the key as the ants that do take it: the layer is what
    // makes the difference.
    for (int layer : {content::LAYER_HAZARD, content::LAYER_WALL, content::LAYER_DEFAULT})
        Walker(layer, {-2, 0.2f, 1});
    Step(3);
    EXPECT_FALSE(Key::Holding);
    EXPECT_TRUE(key.model->activeSelf());
    EXPECT_TRUE(key.triggerCollider->enabled());
    EXPECT_EQ(Chimes(), 0);
}

TEST_F(KeyTest, WithoutAKeyIconTheKeyIsStillTaken) {
    // The pointer is static; an icon left over from elsewhere would hide the case this test is
    // about.
    ASSERT_EQ(CollectKeyUI::Instance, nullptr);
    PlaceKey({0, 0, 3});
    Walker(content::LAYER_CHARACTER, {0, 0.2f, 3});
    Step(3);
    EXPECT_TRUE(Key::Holding);
    EXPECT_EQ(Chimes(), 1);
}

TEST_F(KeyTest, TheIconDoesNothingWithoutAnAnimator) {
    engine::GameObject& ui = engine::GameObject::Create("CollectKey");
    engine::GameObject& iconObject = engine::GameObject::Create("Icon", &ui.transform());
    CollectKeyUI& icon = ui.AddComponent<CollectKeyUI>();
    icon.anim = &iconObject;
    icon.Awake();
    icon.Collect();
    EXPECT_FALSE(iconObject.activeSelf());
    EXPECT_EQ(CollectKeyUI::Instance, &icon);
    world().DestroyImmediate(&ui);
    EXPECT_EQ(CollectKeyUI::Instance, nullptr);
}

}  // namespace

#pragma once
// Key: a chest key lying in a level. The first ant that walks into it takes it: the
// model goes, the pickup effect shows, the interface's key icon flies (CollectKeyUI) and
// the coin chime sounds; Key::Holding stays set for the rest of the level. Nothing but
// an object on GameConst's character layer (an ant) picks it up, and only once. The
// pickup does not add to the profile's keys: winning the level while holding it is what
// opens the chest room.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/run_local.h"
#include "game/core/key_holding.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Key : public engine::Component {
  public:
    // A key has been picked up in this level. Cleared whenever a key is created and when
    // the chest room opens.
    static constexpr const engine::RunLocal<bool>& Holding = KeyHolding;

    engine::Ref<engine::GameObject> model;          // the visible key: shown until the pickup
    engine::Ref<engine::GameObject> fx;             // the pickup effect: hidden until then
    engine::Ref<engine::Collider> triggerCollider;  // the first collider below; off once taken

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

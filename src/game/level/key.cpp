/*
 * Runs a one-time pickup: waking resets the shared Holding flag and the visuals, and contact with
 * a character sets the flag and sets off the achievement, visuals, interface, sound and vibration.
 * The trigger collider's enabled state doubles as the record that the key is taken.
 */
#include "game/level/key.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/achievement_earned.h"
#include "game/core/game_const.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration.h"
#include "game/ui/collect_key_ui.h"

namespace game {

void Key::Awake() {
    // The flag is shared beyond this object, so a pickup made earlier would otherwise still count.
    Holding = false;
    if (engine::GameObject* m = model.Get()) m->SetActive(true);
    if (engine::GameObject* f = fx.Get()) f->SetActive(false);
    triggerCollider = gameObject().GetComponentInChildren<engine::Collider>(true);
}

void Key::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer != GameConst::Data().characterLayer) return;
    engine::Collider* trigger = triggerCollider.Get();
    // Two ants arriving in the same physics step both report; the first one takes it.
    if (trigger && !trigger->enabled()) return;
    Holding = true;
    PostAchievement(this, MissionIds::COLLECT_KEYS);
    // From here on the enabled() test above turns further contacts away.
    if (trigger) trigger->SetEnabled(false);
    if (engine::GameObject* m = model.Get()) m->SetActive(false);
    if (engine::GameObject* f = fx.Get()) f->SetActive(true);
    if (CollectKeyUI::Instance) CollectKeyUI::Instance->Collect();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySFX(SFXConst::COLLECT_COIN(), 1.0f);
    Vibration::Vibrate(Vibration::LIGHT, 0.12f);
}

}  // namespace game

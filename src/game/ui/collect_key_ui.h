#pragma once
// CollectKeyUI: the key icon of the level's interface that plays when an ant picks up a
// key: `anim` shows and the Animator on the same object gets its "play" trigger (the
// icon flies to the key slot by the counters).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/run_local.h"
#include "engine/ui/animator.h"

namespace game {

class CollectKeyUI : public engine::Component {
  public:
    static engine::RunLocal<CollectKeyUI*>
        Instance;  // the live one; set at creation, cleared at destruction

    engine::Ref<engine::GameObject> anim;  // hidden until the first Collect
    engine::Ref<engine::Animator> animator;

    // Nothing without an animator; otherwise shows `anim` and fires "play".
    void Collect();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game

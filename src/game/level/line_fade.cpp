#include "game/level/line_fade.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace game {

void LineFade::FadeOut() {
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    const engine::Ref<engine::LineRenderer> ref(line);
    engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                       [ref](float a) {
                           if (engine::LineRenderer* r = ref.Get()) r->color.a = r->endColor.a = a;
                       },
                       0.0f, duration)
        .SetTarget(line);
}

}  // namespace game

/*
 * Tweens a line's alpha to 0 and can put it back; the tween is tagged with the line so that
 * Restore can find and stop it.
 */
#include "game/level/line_fade.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace game {

void LineFade::FadeOut() {
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    // Taken only once, so a second fade begun halfway does not store a weakened alpha as the full
    // one.
    if (shownAlpha_ < 0) shownAlpha_ = line->color.a;
    const engine::Ref<engine::LineRenderer> ref(line);
    engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                       [ref](float a) {
                           if (engine::LineRenderer* r = ref.Get()) r->color.a = r->endColor.a = a;
                       },
                       0.0f, duration)
        .SetTarget(line);
}

void LineFade::Restore() {
    engine::LineRenderer* line = GetComponent<engine::LineRenderer>();
    if (!line || shownAlpha_ < 0) return;
    // Stopped first, or a running fade would overwrite the restored alpha.
    engine::Tweens::Kill(line);
    line->color.a = line->endColor.a = shownAlpha_;
}

}  // namespace game

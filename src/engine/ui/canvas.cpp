/*
 * Turns the screen size into a scale factor, a canvas-unit size and the root's Transform. The size
 * comes from World::screen() unless a ScopedCanvasScreen is alive, which overrides it for every
 * canvas through two file-level variables. Nothing is cached here except the Transform, which
 * holds the values of the last Sync.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/animator_system.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {
bool gHasOverride = false;
Vector2 gOverride{0};
}  // namespace

// Saves the override in force, so scopes can nest; they must end in reverse order of creation.
ScopedCanvasScreen::ScopedCanvasScreen(Vector2 size)
    : hadOverride_(gHasOverride), previous_(gOverride) {
    gHasOverride = true;
    gOverride = size;
}

ScopedCanvasScreen::~ScopedCanvasScreen() {
    gHasOverride = hadOverride_;
    gOverride = previous_;
}

Vector2 Canvas::screenSize() const {
    Vector2 s = gHasOverride ? gOverride
                             : Vector2(static_cast<float>(world().screen().width),
                                       static_cast<float>(world().screen().height));
    // At least one pixel per axis, which keeps the ratios above zero, the logarithms finite and
    // the division in size() valid.
    return glm::max(s, Vector2(1));
}

float Canvas::scaleFactor() const {
    const Vector2 screen = screenSize();
    const Vector2 ref = glm::max(referenceResolution, Vector2(1));
    const Vector2 ratio = screen / ref;
    switch (matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float k = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // With ratios 2 and 0.5 and k = 0.5 this gives exp2(0.5 - 0.5) = 1, where a plain
            // average would give 1.25.
            return std::exp2(std::log2(ratio.x) * (1 - k) + std::log2(ratio.y) * k);
        }
    }
    return 1;
}

Vector2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

UiRect Canvas::rect() const {
    const Vector2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Sync() const {
    // A nested canvas keeps the Transform it was given.
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const Vector2 screen = screenSize();
    const float s = scaleFactor();
    t.localPosition = Vector3(screen.x / 2, screen.y / 2, 0);
    t.localRotation = Quaternion(1, 0, 0, 0);
    t.localScale = Vector3(s);
}

void Canvas::Awake() {
    // Everything an interface needs exists before the frame's system passes run, so
    // none is added while the world walks its systems.
    World& w = world();
    EventSystem::Of(w);
    w.GetOrAddSystem<TweenSystem>();
    w.GetOrAddSystem<AnimatorSystem>();
    Sync();
}

}  // namespace engine

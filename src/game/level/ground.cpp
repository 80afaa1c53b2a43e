/*
 * Fits four floor boxes around a rectangular hole, so the gap is just floor that no box covers,
 * and rebuilds the navigation surface on waking and on a full update. Pieces that are not set are
 * skipped, and without a hole the layout is left as it is.
 */
#include "game/level/ground.h"

#include <cmath>

#include "engine/nav/nav_surface.h"

namespace game {
namespace {
float Mid(float a, float b) {
    return a + 0.5f * (b - a);
}
}  // namespace

engine::NavSurface* Ground::Surface() const {
    return surface.Get();
}

void Ground::Awake() {
    if (engine::NavSurface* s = surface.Get()) s->Rebuild();
}

void Ground::UpdateGround() {
    if (engine::NavSurface* s = surface.Get()) s->Rebuild();
    LayOutPieces();
}

void Ground::LayOutPieces() {
    engine::Transform* h = hole.Get();
    if (!h) return;
    const float W = size.x, D = size.y;
    const float hx = h->localPosition.x, hz = h->localPosition.z;
    const float wx = h->localScale.x, wz = h->localScale.z;
    // Spans from the floor's edge at -W/2 to the hole's side at hx - wx: with W = 10, hx = 1 and
    // wx = 0.5 it is 5.5 wide, centred at -2.25.
    if (engine::Transform* t = left.Get()) {
        t->localScale = {hx - wx + W / 2, t->localScale.y, D};
        t->localPosition = {Mid(-W / 2, hx - wx), t->localPosition.y, 0};
    }
    if (engine::Transform* t = right.Get()) {
        t->localScale = {W / 2 - hx - wx, t->localScale.y, D};
        t->localPosition = {Mid(W / 2, hx + wx), t->localPosition.y, 0};
    }
    // Top and bottom are only as wide as the hole, because left and right already cover the full
    // depth.
    if (engine::Transform* t = top.Get()) {
        t->localScale = {2 * wx, t->localScale.y, D / 2 - hz - wz};
        t->localPosition = {hx, t->localPosition.y, Mid(D / 2, hz + wz)};
    }
    if (engine::Transform* t = bottom.Get()) {
        t->localScale = {2 * wx, t->localScale.y, std::fabs(wz - D / 2 - hz)};
        t->localPosition = {hx, t->localPosition.y, Mid(-D / 2, hz - wz)};
    }
}

}  // namespace game

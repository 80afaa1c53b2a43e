/*
 * Finds the closest camera position from which the floor's box, projected to pixels, fits the free
 * part of the screen. Frame searches over the distance by bisection, and at each distance slides
 * the camera sideways until the picture is centred. It runs on warm-up and on start, and Update
 * repeats it when the screen or floor differs from the values stored by the last framing.
 */
#include "game/level/level_camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "game/level/gameplay.h"
#include "game/level/ground.h"

namespace game {

namespace {

// Both loops run a fixed number of steps with no convergence test, so framing has a bounded cost:
// 41 placements of 7 projections each.
constexpr int kCenteringSteps = 6;
constexpr int kDistanceSteps = 40;

struct Box2 {
    // Starts inside out, so the first projected corner replaces both limits.
    engine::Vector2 min{1e30f}, max{-1e30f};
    bool behind = false;  // a corner fell behind the camera
    engine::Vector2 Size() const { return max - min; }
    engine::Vector2 Centre() const { return (min + max) * 0.5f; }
};

}  // namespace

void LevelCamera::OnEnable() {
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(GameEvent::OnLevelWarmup, OnEvent(this, &LevelCamera::OnLevelWarmup));
}

void LevelCamera::OnDisable() {
    RemoveListenerIfBus(GameEvent::OnLevelWarmup, OnEvent(this, &LevelCamera::OnLevelWarmup));
}

void LevelCamera::Start() {
    Frame();
}

void LevelCamera::Update() {
    const engine::Vector2 screen(static_cast<float>(world().screen().width),
                                 static_cast<float>(world().screen().height));
    Ground* ground = Gameplay::Instance ? Gameplay::Instance->ground() : nullptr;
    if (!ground) return;
    // Exact comparison is enough, since these are stored copies of the same values and not
    // recomputed ones.
    if (screen != framedScreen_ || ground->size != framedFloor_ ||
        ground->transform().position() != framedCentre_)
        Frame();
}

bool LevelCamera::Frame() {
    engine::Camera* cam = GetComponent<engine::Camera>();
    Ground* ground = Gameplay::Instance ? Gameplay::Instance->ground() : nullptr;
    const float w = static_cast<float>(world().screen().width);
    const float h = static_cast<float>(world().screen().height);
    if (!cam || !ground || cam->lens.orthographic || w <= 0 || h <= 0) return false;
    // Recorded only once framing can go ahead; after an early return the old values stay, so
    // Update keeps trying while they differ.
    framedScreen_ = {w, h};
    framedFloor_ = ground->size;
    framedCentre_ = ground->transform().position();

    // The free part of the screen, in pixels.
    const float scale = layout ? layout->scaleFactor() : std::min(w / 1080.0f, h / 1920.0f);
    engine::Vector2 lo(reserveSide * scale, reserveBottom * scale);
    engine::Vector2 hi(w - reserveSide * scale, h - reserveTop * scale);
    // The reserves are dropped when they leave less than 30% of either side. At 1080 x 1920 with
    // scale 1 and the default reserves the free part is 1040 x 900, well above the limits of 324
    // and 576.
    if (hi.x - lo.x < 0.3f * w || hi.y - lo.y < 0.3f * h) {
        lo = {0, 0};
        hi = {w, h};
    }
    const engine::Vector2 freeSize = hi - lo;
    const engine::Vector2 freeCentre = (lo + hi) * 0.5f;

    const engine::Vector3 c = framedCentre_;
    const float hx = ground->size.x * 0.5f + rim, hz = ground->size.y * 0.5f + rim;
    std::array<engine::Vector3, 8> corners;
    // The three bits of i pick the x, y and z side, giving each corner of the box once.
    for (int i = 0; i < 8; ++i)
        corners[i] = c + engine::Vector3(i & 1 ? hx : -hx, i & 2 ? heightAbove : -depthBelow,
                                         i & 4 ? hz : -hz);

    engine::Transform& t = transform();
    const engine::Vector3 forward = t.forward(), right = t.right(), up = t.up();
    // Moves the real transform, because WorldToScreenPoint projects from where the camera stands;
    // the position left by a trial is overwritten at the end of Frame.
    auto project = [&](const engine::Vector3& position) {
        t.SetPosition(position);
        Box2 b;
        for (const engine::Vector3& p : corners) {
            // A corner at or before the near plane has no usable projection, so it marks the whole
            // box as not fitting, whatever its pixel size.
            if (glm::dot(p - position, forward) <= cam->lens.nearClip) b.behind = true;
            const engine::Vector3 s = cam->WorldToScreenPoint(p);
            b.min = glm::min(b.min, engine::Vector2(s.x, s.y));
            b.max = glm::max(b.max, engine::Vector2(s.x, s.y));
        }
        return b;
    };
    // At a distance d back from the floor's centre, slide the camera in its own plane
    // until the floor's picture is centred in the free part; the picture then fits or
    // not. Pixels per world unit at the floor fall as 1/d, which makes the slide a few
    // steps of Newton.
    const float tanHalf = std::tan(glm::radians(cam->lens.fieldOfView) * 0.5f);
    auto placeAt = [&](float d, Box2& out) {
        engine::Vector3 position = c - forward * d;
        for (int i = 0; i < kCenteringSteps; ++i) {
            out = project(position);
            // At distance d the view is 2 * d * tanHalf world units high over h pixels: with d =
            // 10, tanHalf = 0.5 and h = 1000, one pixel is 0.01 units.
            const float unitsPerPixel = 2.0f * d * tanHalf / h;
            const engine::Vector2 off = out.Centre() - freeCentre;
            // Moving the camera right shifts the picture left, so the slide goes towards the side
            // where the picture is off.
            position += right * (off.x * unitsPerPixel) + up * (off.y * unitsPerPixel);
        }
        // The loop ends with a move, so the box has to be measured again to match the returned
        // position.
        out = project(position);
        return position;
    };
    auto fits = [&](const Box2& b) {
        return !b.behind && b.Size().x <= freeSize.x && b.Size().y <= freeSize.y;
    };
    float nearD = 0.5f, farD = 4.0f * std::max(hx, hz) / tanHalf + 20.0f;
    Box2 box;
    // Bisection: a distance that fits becomes the new far end, one that does not becomes the near
    // end, which closes in on the shortest fitting distance.
    for (int i = 0; i < kDistanceSteps; ++i) {
        const float mid = 0.5f * (nearD + farD);
        placeAt(mid, box);
        (fits(box) ? farD : nearD) = mid;
    }
    // The last distance tried may be one that did not fit, so the camera is placed again at the
    // far end, which also refreshes the box reported below.
    const engine::Vector3 placed = placeAt(farD, box);
    t.SetPosition(placed);
    if (fogStartAhead > 0)
        if (auto* env = world().FindObjectOfType<engine::RenderSettings>()) {
            const float d = glm::dot(c - placed, forward);
            env->fog.start = d + fogStartAhead;
            // Keeps the fog's end at least one unit beyond its start, even when fogEndAhead is
            // left at 0.
            env->fog.end = d + std::max(fogEndAhead, fogStartAhead + 1);
        }
    framedMin_ = box.min;
    framedMax_ = box.max;
    return true;
}

}  // namespace game

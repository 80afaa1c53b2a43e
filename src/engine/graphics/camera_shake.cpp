#include "engine/graphics/camera_shake.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"

namespace engine {

void CameraShake::Shake(float amplitude, float seconds) {
    amplitude_ = amplitude;
    duration_ = seconds;
    left_ = seconds;
}

void CameraShake::Update() {
    if (left_ <= 0) return;
    left_ -= world().time().unscaledDeltaTime;
    if (left_ <= 0) {
        Apply(0);
        return;
    }
    // Two sines of unrelated frequencies read as a shake and need no random source,
    // so a replay draws the same frames. The square makes it die out softly.
    const float fade = left_ / duration_;
    Apply(amplitude_ * fade * fade);
}

void CameraShake::OnDisable() {
    left_ = 0;
    Apply(0);
}

void CameraShake::Apply(float amplitude) {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const float t = duration_ - left_;
    const Vector3 local{std::sin(t * 53.0f), 0.7f * std::sin(t * 71.0f + 1.3f), 0};
    camera->drawOffset = transform().rotation() * (local * amplitude);
}

}  // namespace engine

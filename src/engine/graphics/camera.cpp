/*
 * Turns the object's transform and the lens into a CameraView, from which rays, screen points and
 * frustum planes are computed. These queries go through View(), while the renderer takes
 * DrawView(). Enabling the camera lists it with the RenderSystem, where main() searches for it.
 */
#include "engine/graphics/camera.h"

#include <algorithm>

#include "engine/graphics/render_system.h"

namespace engine {

Camera* Camera::main() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    RenderSystem* rs = w->GetSystem<RenderSystem>();
    if (!rs) return nullptr;
    for (Camera* c : rs->cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

CameraView Camera::View(int width, int height) const {
    CameraPose pose{transform().position(), transform().rotation()};
    return MakeCameraView(pose, lens,
                          PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

CameraView Camera::DrawView(int width, int height) const {
    // The offset is added in world axes, so a caller that thinks in camera axes must rotate it
    // first, as CameraShake does.
    CameraPose pose{transform().position() + drawOffset, transform().rotation()};
    return MakeCameraView(pose, lens,
                          PixelRect{0, 0, static_cast<float>(width), static_cast<float>(height)});
}

CameraView Camera::View() const {
    const ScreenInfo& s = const_cast<Camera*>(this)->world().screen();
    return View(s.width, s.height);
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    // The view is built anew on each call; for many points, take View() once and ask that.
    return View().ScreenPointToRay(screenPoint);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return View().WorldToScreenPoint(world);
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    return View().FrustumPlanes();
}

void Camera::OnEnable() {
    world().GetOrAddSystem<RenderSystem>().Add(this);
}

void Camera::OnDisable() {
    // Disabling does not create a render system just to leave it.
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Remove(this);
}

}  // namespace engine

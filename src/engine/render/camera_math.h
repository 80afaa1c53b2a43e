#pragma once
// Camera maths without GL: view and projection matrices from a camera pose, screen
// rays, world-to-screen projection and frustum planes.
//
// Conventions
// - World data is in the game's convention: +X right, +Y up, +Z forward. A camera looks
//   along its local +Z with its local +Y up. OpenGL's eye space looks along -Z, so the
//   view matrix mirrors Z (as the game's original engine did). Because of that mirror,
//   front faces of meshes appear clockwise on screen; the Renderer accounts for it.
// - Screen space is pixels of the camera's render target with the origin at the
//   BOTTOM-LEFT corner, +y up (pointer positions from SDL have a top-left origin: convert
//   them with Window::WindowToScreen or ScreenFromTopLeft below). A pixel's centre is at
//   (x + 0.5, y + 0.5).
// - Screen depth (the z of WorldToScreenPoint / ScreenToWorldPoint) is the distance in
//   world units in front of the camera, measured along its forward axis.

#include <array>

#include "engine/math/math.h"

namespace engine {

struct CameraPose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};  // identity looks along +Z
    Vector3 Forward() const { return rotation * kForward; }
    Vector3 Up() const { return rotation * kUp; }
    Vector3 Right() const { return rotation * kRight; }
};

struct CameraLens {
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
    float orthographicSize = 5.0f;  // half of the view's height in world units (orthographic only)
    float nearClip = 0.3f;          // world units, > 0
    float farClip = 1000.0f;        // world units, > nearClip
};

// The camera's viewport in target pixels (bottom-left origin). Usually the whole target.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    bool operator==(const PixelRect&) const = default;
};

Matrix4 ViewMatrix(const CameraPose& pose);
// OpenGL clip space (depth -1..1); aspect = width / height.
Matrix4 ProjectionMatrix(const CameraLens& lens, float aspect);

// Everything the renderer and the game need from one camera for one frame. Cheap to
// build; valid while the pose, lens and viewport it was made from are unchanged.
struct CameraView {
    CameraPose pose;
    CameraLens lens;
    PixelRect viewport;
    Matrix4 view{1};
    Matrix4 projection{1};
    Matrix4 viewProjection{1};
    Matrix4 inverseViewProjection{1};

    // Ray from the near plane through a screen point (pixels, bottom-left origin); the
    // direction is unit length. Points outside the viewport still give a ray.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // (pixel x, pixel y, depth in front of the camera). A point behind the camera gets a
    // negative depth and its x, y are not meaningful.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Inverse of WorldToScreenPoint: screen.z is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Left, right, bottom, top, near, far; normals point inwards, unit length, so a point
    // p is inside when plane.GetDistanceToPoint(p) >= 0 for all six (see TestPlanesAABB).
    std::array<Plane, 6> FrustumPlanes() const;
};

CameraView MakeCameraView(const CameraPose& pose, const CameraLens& lens,
                          const PixelRect& viewport);

// The six planes of any view-projection matrix, in CameraView::FrustumPlanes' order.
std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4& viewProjection);

// A point with a top-left origin (SDL, images) to the bottom-left screen convention.
inline Vector2 ScreenFromTopLeft(Vector2 topLeftPoint, float screenHeight) {
    return {topLeftPoint.x, screenHeight - topLeftPoint.y};
}

}  // namespace engine

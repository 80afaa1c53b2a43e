/*
 * Turns a camera pose, lens and viewport into matrices, and uses them to convert between screen
 * pixels and world space. MakeCameraView builds the view and projection, multiplies them and
 * stores the inverse of the product; the CameraView methods then read these stored results without
 * rebuilding them. World to screen goes through clip space, the divide by w and the viewport
 * rectangle; screen to world takes the same steps backwards.
 */
#include "engine/render/camera_math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/status.h"

namespace engine {

Matrix4 ViewMatrix(const CameraPose& pose) {
    // The rotation is normalized first because a quaternion of another length does not convert to
    // a pure rotation.
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1), pose.position) * glm::mat4_cast(glm::normalize(pose.rotation));
    // Eye space looks down -Z; the camera looks down its local +Z.
    const Matrix4 mirrorZ = glm::scale(Matrix4(1), Vector3(1, 1, -1));
    // The mirror is leftmost so that it acts last, on camera-local coordinates: a point 5 units
    // ahead has local z 5 and eye z -5.
    return mirrorZ * glm::inverse(cameraToWorld);
}

Matrix4 ProjectionMatrix(const CameraLens& lens, float aspect) {
    ANTLINE_ASSERT(lens.nearClip > 0 && lens.farClip > lens.nearClip,
                   "CameraLens: use 0 < nearClip < farClip");
    ANTLINE_ASSERT(aspect > 0, "ProjectionMatrix: pass width / height of a non-empty viewport");
    if (lens.orthographic) {
        const float h = lens.orthographicSize;
        // With size 5 and a 540 x 960 viewport the aspect is 0.5625, so the view reaches 2.8125
        // units to each side and 5 up and down.
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, lens.nearClip, lens.farClip);
    }
    return glm::perspective(glm::radians(lens.fieldOfView), aspect, lens.nearClip, lens.farClip);
}

CameraView MakeCameraView(const CameraPose& pose, const CameraLens& lens,
                          const PixelRect& viewport) {
    ANTLINE_ASSERT(viewport.width > 0 && viewport.height > 0,
                   "MakeCameraView: give the viewport a positive size in pixels");
    CameraView v;
    v.pose = pose;
    v.lens = lens;
    v.viewport = viewport;
    v.view = ViewMatrix(pose);
    v.projection = ProjectionMatrix(lens, viewport.width / viewport.height);
    v.viewProjection = v.projection * v.view;
    v.inverseViewProjection = glm::inverse(v.viewProjection);
    return v;
}

Ray CameraView::ScreenPointToRay(Vector2 screenPoint) const {
    // Pixels become -1..1 across the viewport: with x = 0 and width 540, pixel 405 gives 405 / 540
    // * 2 - 1 = 0.5.
    const float nx = (screenPoint.x - viewport.x) / viewport.width * 2.0f - 1.0f;
    const float ny = (screenPoint.y - viewport.y) / viewport.height * 2.0f - 1.0f;
    // Clip depths -1 and 1 are the near and far planes. Unprojecting can leave w different from 1,
    // so both points are divided by it before they are subtracted.
    Vector4 nearPoint = inverseViewProjection * Vector4(nx, ny, -1, 1);
    Vector4 farPoint = inverseViewProjection * Vector4(nx, ny, 1, 1);
    const Vector3 a = Vector3(nearPoint) / nearPoint.w;
    const Vector3 b = Vector3(farPoint) / farPoint.w;
    return Ray{a, glm::normalize(b - a)};
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 clip = viewProjection * Vector4(world, 1);
    const float depth = -(view * Vector4(world, 1)).z;
    // In perspective, w is zero in the plane through the camera itself, where the divide has no
    // result; the viewport centre stands in.
    if (std::abs(clip.w) < 1e-12f) return {viewport.Center(), depth};
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width,
            viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height, depth};
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screen) const {
    const float nx = (screen.x - viewport.x) / viewport.width * 2.0f - 1.0f;
    const float ny = (screen.y - viewport.y) / viewport.height * 2.0f - 1.0f;
    // Clip depth of a point `screen.z` in front of the camera, then unproject.
    const Vector4 eye(0, 0, -screen.z, 1);
    // Leaving eye x and y at zero is enough, because clip z and w depend on neither in both
    // projections.
    const Vector4 clip = projection * eye;
    const float ndcZ = clip.z / clip.w;
    Vector4 world = inverseViewProjection * Vector4(nx, ny, ndcZ, 1);
    return Vector3(world) / world.w;
}

std::array<Plane, 6> CameraView::FrustumPlanes() const {
    return CalculateFrustumPlanes(viewProjection);
}

// GLM indexes a matrix as [column][row], so each row is gathered across four columns. A visible
// point has -w <= x <= w, and likewise for y and z; -w <= x becomes row3 + row0 >= 0.
std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4& m) {
    // Gribb & Hartmann: each plane is a sum or difference of the matrix rows.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const std::array<Vector4, 6> raw = {row3 + row0, row3 - row0, row3 + row1,
                                        row3 - row1, row3 + row2, row3 - row2};
    std::array<Plane, 6> planes;
    for (size_t i = 0; i < raw.size(); ++i) {
        const Vector3 n(raw[i]);
        const float len = glm::length(n);
        // The offset is divided by the same length as the normal, which keeps the plane in place
        // and makes its distances world units.
        planes[i] = Plane{n / len, raw[i].w / len};
    }
    return planes;
}

}  // namespace engine

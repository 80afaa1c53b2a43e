#pragma once
// SolidSource: a component that stands for a solid volume of the scene (a collider),
// described in world space to whoever builds something from the scene's solids (the
// navigation bake), so that builder needs to know nothing of what the component is.
// The source says what it is: a box, a sphere, an upright capsule or a triangle mesh;
// the builder decides how it takes each in.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class SolidSink {
  public:
    virtual ~SolidSink() = default;
    virtual void AddBox(const Vector3& center, const Vector3& halfExtents,
                        const Quaternion& rotation) = 0;
    virtual void AddSphere(const Vector3& center, float radius) = 0;
    // Upright: `height` is the whole length along world up, caps included.
    virtual void AddCapsule(const Vector3& center, float radius, float height) = 0;
    // Triangles (three indices each) of `positions`, placed by `toWorld`.
    virtual void AddMesh(const std::vector<Vector3>& positions,
                         const std::vector<std::uint32_t>& indices, const Matrix4& toWorld) = 0;
};

class SolidSource {
  public:
    virtual ~SolidSource() = default;
    // True while the volume counts as solid (enabled, not a trigger).
    virtual bool isSolid() const = 0;
    // Describes the volume, as it is now, to `sink`.
    virtual void DescribeSolid(SolidSink& sink) const = 0;
};

}  // namespace engine

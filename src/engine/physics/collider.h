#pragma once
// Collider components over the physics world, and the rigid body that moves them.
//
// A collider exists in the physics world from its first enable until its destruction;
// disabling the component or deactivating its object switches it off (no contacts, no
// query hits). Poses follow the object's transform: the physics system copies them in
// before every step and before every query. A Rigidbody on the same object makes the
// collider kinematic or dynamic; without one it is static.
//
// Trigger contacts are handed, after the physics step, to OnTriggerEnter of every
// component on both objects of the pair.
//
// A collider that is enabled and not a trigger is a solid of the scene (SolidSource):
// it describes its shape in world space to builders such as the navigation bake.

#include <memory>

#include "engine/core/world.h"
#include "engine/geometry/mesh_data.h"
#include "engine/geometry/solid_source.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsSystem;

class Collider : public Component, public SolidSource {
  public:
    Collider() = default;
    Collider(const Collider& other);  // a copy gets its own physics collider
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center{0};

    ColliderId physicsId() const { return id_; }
    // World-space box around the shape; an empty box when not in the world yet.
    Bounds bounds() const;
    virtual ColliderShape Shape() const = 0;
    bool isSolid() const override { return enabled() && !isTrigger; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Subclasses call this after changing their shape.
    void ShapeChanged();

  private:
    friend class PhysicsSystem;
    ColliderId id_;
    Pose synced_;
    int syncedLayer_ = -1;
    bool syncedTrigger_ = false;
    uint64_t syncedBody_ = 0;
};

class BoxCollider final : public Collider {
  public:
    Vector3 size{1};
    ColliderShape Shape() const override { return BoxShape{size * 0.5f}; }
    void DescribeSolid(SolidSink& sink) const override;
};

class SphereCollider final : public Collider {
  public:
    float radius = 0.5f;
    ColliderShape Shape() const override { return SphereShape{radius}; }
    void DescribeSolid(SolidSink& sink) const override;
};

class CapsuleCollider final : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z
    ColliderShape Shape() const override;
    // Described upright whatever its direction, as the navigation bake has always taken it.
    void DescribeSolid(SolidSink& sink) const override;
};

class MeshCollider final : public Collider {
  public:
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    ColliderShape Shape() const override;
    void DescribeSolid(SolidSink& sink) const override;

  private:
    std::shared_ptr<const MeshData> mesh_;
};

class Rigidbody final : public Component {
  public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;

    // Applied during the next physics step (swept for kinematic bodies).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& v);

    BodySettings Settings() const;

  private:
    Collider* FindCollider() const { return GetComponent<Collider>(); }
};

// A query's hit, as components see it.
struct RayHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
};

// Queries against the current world's colliders, with layer masks.
namespace Physics {
bool Raycast(const Ray& ray, RayHit& hit, float maxDistance, uint32_t layerMask = ~0u,
             bool hitTriggers = true);
bool SphereCast(const Ray& ray, float radius, RayHit& hit, float maxDistance,
                uint32_t layerMask = ~0u, bool hitTriggers = true);
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = ~0u);
}  // namespace Physics

}  // namespace engine

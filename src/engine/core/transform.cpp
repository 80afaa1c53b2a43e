/*
 * Computes world poses by walking the parent chain on every call, and keeps the tree of links
 * consistent. Only the local pose is stored, so a change to a parent shows in its descendants at
 * once, with no cache to refresh. World setters convert their argument into the parent's space and
 * write the local fields. Each link exists twice, as the child's parent pointer and as an entry in
 * the parent's list, and both must change together.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/status.h"
#include "engine/core/world.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition(other.localPosition),
      localRotation(other.localRotation),
      localScale(other.localScale) {}

Transform::~Transform() = default;

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position
// (5,0,0), local point (1,0,0) lands at (7,0,0).
Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(Matrix4(1), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
Vector3 Transform::position() const {
    return parent_ ? Vector3(parent_->localToWorldMatrix() * Vector4(localPosition, 1))
                   : localPosition;
}

// Needs a parent chain without zero scale, since such a matrix has no inverse.
void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(world, 1)) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// A product per axis that ignores rotation, so it is exact only while no rotated child sits under
// a non-uniform scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vector3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion(glm::radians(degrees)));
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation = Quaternion(glm::radians(degrees));
}

Vector3 Transform::forward() const {
    return rotation() * kForward;
}
Vector3 Transform::right() const {
    return rotation() * kRight;
}
Vector3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    SetRotation(LookRotation(worldTarget - position(), worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1));
}

// Rotation only: unlike TransformPoint, position and scale have no effect.
Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = gameObject().scene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        // Reached when this root is marked destroyed and therefore missing from the list.
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts after removal: in [A,B,C], moving A to 2 gives [B,C,A], and 9 clamps to the
// same place. Roots have no sibling list, so the call leaves them alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// Descends one name per pass and takes the first child that matches, without going back to try a
// later one of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child, which is how SetParent also refuses an object as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    ANTLINE_ASSERT(!parent || !parent->IsChildOf(*this),
                   "Transform::SetParent: a parent may not lie inside the object's own sub-tree");
    // Read before detaching, because these values depend on the old parent chain.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    DetachFromParent();
    GameObject& go = gameObject();
    if (parent) {
        parent->children_.push_back(this);
        parent_ = parent;
        // A child always lives in its parent's scene.
        Scene* target = parent->gameObject().scene();
        if (target != go.scene()) go.world().MoveToScene(go, *target);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // World scale 6 under a parent of scale 3 gives local 2; an axis where the parent is 0
        // keeps the world value to avoid dividing by zero.
        localScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                             ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // The new parent may be inactive, so activity is worked out again; a root counts as having an
    // active parent.
    go.RefreshActivity(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

}  // namespace engine

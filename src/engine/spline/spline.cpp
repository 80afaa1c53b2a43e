#include "engine/spline/spline.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"

namespace engine {

std::vector<Vector3> SplineMesh::WorldPath() const {
    std::vector<Vector3> path;
    path.reserve(builtPath_.size());
    for (const Vector3& p : builtPath_) path.push_back(transform().TransformPoint(p));
    return path;
}

bool SplineMesh::carvingEnabled() const {
    if (!isActiveAndEnabled() || !isBuilt()) return false;
    // A wall the player cannot see must not stop the ants either.
    const MeshRenderer* r = GetComponent<MeshRenderer>();
    return r && r->enabled();
}

void SplineMesh::CreateMeshes() {
    rebuilds_++;
    const Spline* spline = GetComponent<Spline>();
    if (!spline) return;
    // The mesh lives in the object's space; the path is smoothed for a hand-drawn look.
    std::vector<Vector3> local;
    for (const SplineNode& n : spline->nodes) local.push_back(n.position);
    auto mesh =
        std::make_shared<MeshData>(BuildWallStrip(SmoothPath(local, samplesPerSegment), shape));
    builtPath_ = mesh->empty() ? std::vector<Vector3>{} : local;
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r) {
        r = &gameObject().AddComponent<MeshRenderer>();
        r->material = Material::Lit(color);
        r->material.smoothness = 0.7f;
        r->material.specular = 0.35f;
    }
    r->SetMesh(mesh);
    if (generateCollider) {
        MeshCollider* c = GetComponent<MeshCollider>();
        if (!c) c = &gameObject().AddComponent<MeshCollider>();
        c->SetMesh(mesh);
    }
}

void SplineMesh::CollectNavBoxes(std::vector<NavWallBox>& out) const {
    const std::vector<Vector3> path = WorldPath();
    for (size_t i = 1; i < path.size(); ++i) {
        const Vector3 d = path[i] - path[i - 1];
        // A stub shorter than the wall is thick (the first node sits a hair from the
        // press point) is covered by its neighbour's box, which reaches past the node.
        if (d.x * d.x + d.z * d.z < 0.25f * shape.width * shape.width) continue;
        out.push_back(NavWallBox::FromSegment(path[i - 1], path[i], shape.width, shape.height));
    }
}

}  // namespace engine

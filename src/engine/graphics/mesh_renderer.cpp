/*
 * Registers mesh renderers, lines and scene settings with the RenderSystem on enabling and takes
 * them off on disabling; the drawing itself happens there.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/graphics/render_system.h"

namespace engine {

void MeshRenderer::SetMesh(std::shared_ptr<const MeshData> mesh) {
    // RenderSystem knows uploads by the MeshData's address, so a changed shape needs a new
    // MeshData, not an edited one.
    mesh_ = std::move(mesh);
    meshVersion_++;
}

void MeshRenderer::OnEnable() {
    world().GetOrAddSystem<RenderSystem>().Add(this);
}
void MeshRenderer::OnDisable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Remove(this);
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vector3> out;
    out.reserve(points.size());
    const Vector3 origin = transform().position();
    // Only the object's position is applied, not its rotation or scale: at (1, 0, 0), the offset
    // (0, 0, 2) becomes (1, 0, 2).
    for (const Vector3& p : points) out.push_back(origin + p);
    return out;
}

void LineRenderer::OnEnable() {
    world().GetOrAddSystem<RenderSystem>().Add(this);
}
void LineRenderer::OnDisable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Remove(this);
}

void RenderSettings::OnEnable() {
    world().GetOrAddSystem<RenderSystem>().Add(this);
}
void RenderSettings::OnDisable() {
    if (auto* rs = world().GetSystem<RenderSystem>()) rs->Remove(this);
}

}  // namespace engine

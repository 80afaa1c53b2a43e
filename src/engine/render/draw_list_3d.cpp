/*
 * Collects one camera's draws into three separate lists: mesh batches, polylines and blob shadows.
 * Single mesh draws are joined into recent batches where possible, while the DrawInstanced
 * overloads always start a new batch. Order is kept within each list, but not between them.
 */
#include "engine/render/draw_list_3d.h"

#include <algorithm>

namespace engine {

void DrawList3D::Clear() {
    batches.clear();
    polylines.clear();
    blobShadows.clear();
}

void DrawList3D::DrawMesh(MeshId mesh, const Matrix4& model, const Material& material,
                          Color instanceColor) {
    // Scenes tend to draw runs of the same thing (floor pieces, food pieces): join a
    // recent batch of the same mesh and material instead of starting one per draw.
    const size_t lookBack = std::min<size_t>(batches.size(), 8);
    // The search runs from the newest batch backwards and stops after 8, which bounds the material
    // comparisons per draw. Drawing A, B, A gives two batches, A with two instances and B with
    // one, so the second A moves ahead of B.
    for (size_t i = 0; i < lookBack; ++i) {
        InstancedDraw& b = batches[batches.size() - 1 - i];
        if (b.mesh == mesh && b.material == material) {
            b.instances.push_back({model, instanceColor});
            return;
        }
    }
    batches.push_back({mesh, material, {{model, instanceColor}}});
}

std::vector<Instance>& DrawList3D::DrawInstanced(MeshId mesh, const Material& material) {
    // The batch exists even if the caller adds nothing to it, and a later DrawMesh with the same
    // mesh and material may append to it.
    batches.push_back({mesh, material, {}});
    return batches.back().instances;
}

void DrawList3D::DrawInstanced(MeshId mesh, const Material& material,
                               std::vector<Instance> instances) {
    batches.push_back({mesh, material, std::move(instances)});
}

void DrawList3D::DrawPolyline(std::vector<Vector3> points, float width, Color color) {
    PolylineDraw line;
    line.points = std::move(points);
    line.width = width;
    line.color = color;
    // endColor has its own default of white, so without this the line would fade from its colour
    // to white.
    line.endColor = color;
    polylines.push_back(std::move(line));
}

void DrawList3D::DrawPolyline(PolylineDraw line) {
    polylines.push_back(std::move(line));
}

void DrawList3D::DrawBlobShadow(Vector3 centre, float radius, float strength) {
    blobShadows.push_back({centre, radius, strength});
}

}  // namespace engine

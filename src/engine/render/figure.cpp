/*
 * Gathers figure parts by built-in mesh and hands each group to a DrawList3D as one batch. Groups
 * are found by a linear search and outlive Clear, so refilling them reuses their memory.
 */
#include "engine/render/figure.h"

namespace engine {

std::vector<Instance>& FigureParts::Of(BuiltinMesh mesh) {
    for (auto& [m, instances] : groups_)
        if (m == mesh) return instances;
    // Adding at the end of a deque leaves references to its other elements valid, which a vector
    // would not.
    return groups_.emplace_back(mesh, std::vector<Instance>{}).second;
}

const std::vector<Instance>* FigureParts::Find(BuiltinMesh mesh) const {
    for (const auto& [m, instances] : groups_)
        if (m == mesh) return &instances;
    return nullptr;
}

void FigureParts::Clear() {
    for (auto& group : groups_) group.second.clear();
    shadows.clear();
}

bool FigureParts::empty() const {
    // Groups remain after Clear, so their instances are checked rather than the number of groups.
    for (const auto& group : groups_)
        if (!group.second.empty()) return false;
    return shadows.empty();
}

void FigureParts::Draw(const Material& material, DrawList3D& list, const Renderer& renderer) const {
    // The instances are copied into the list, so the same parts can be drawn again.
    for (const auto& [mesh, instances] : groups_)
        if (!instances.empty()) list.DrawInstanced(renderer.Builtin(mesh), material, instances);
    list.blobShadows.insert(list.blobShadows.end(), shadows.begin(), shadows.end());
}

}  // namespace engine

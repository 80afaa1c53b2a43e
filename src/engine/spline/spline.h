#pragma once
// A spline of nodes (position, direction, up) in its object's local space, and the
// component that lays a wall mesh along it: a rounded strip through the nodes,
// smoothed between them, with an optional physics collider, and one oriented box per
// segment for the navigation surface to carve.
//
// What carves is the wall as built, not the spline as it stands: the boxes follow the
// nodes the last CreateMeshes() laid the mesh along, and a SplineMesh that has no mesh
// yet, or whose mesh is not drawn, carves nothing. Editing nodes without rebuilding
// (a fresh copy of a template still holding the template's nodes) changes no surface.

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/geometry/mesh_data.h"
#include "engine/nav/nav_carver.h"

namespace engine {

struct SplineNode {
    Vector3 position{0};
    Vector3 direction{0};
    Vector3 up{0, 1, 0};
    SplineNode() = default;
    SplineNode(Vector3 p, Vector3 d) : position(p), direction(d) {}
};

class Spline final : public Component {
  public:
    std::vector<SplineNode> nodes;
    void AddNode(const SplineNode& node) { nodes.push_back(node); }
};

class SplineMesh final : public Component, public NavCarver {
  public:
    bool generateCollider = false;
    WallStripShape shape{0.22f, 0.32f, 6};
    Color color = Color::Rgb(0xf2a65a);
    int samplesPerSegment = 3;  // smoothing between nodes, for a drawn look

    // Lays the mesh (and the collider when asked) along the spline's nodes as they are now.
    void CreateMeshes();
    int rebuildCount() const { return rebuilds_; }
    // True once CreateMeshes() has laid a mesh.
    bool isBuilt() const { return !builtPath_.empty(); }

    // NavCarver: one box per segment between consecutive built nodes, in world space.
    void CollectNavBoxes(std::vector<NavWallBox>& out) const override;
    // Active, built, and its mesh drawn.
    bool carvingEnabled() const override;

  private:
    std::vector<Vector3> WorldPath() const;
    int rebuilds_ = 0;
    std::vector<Vector3> builtPath_;  // local node positions of the current mesh
};

}  // namespace engine

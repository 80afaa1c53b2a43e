#pragma once
// MeshRenderer: draws one mesh (a built-in shape or the object's own mesh) with a
// material at its object's transform. Renderers of the same mesh and material are
// drawn in one instanced batch. A custom mesh is shared between copies until one of
// them replaces it (walls grow by SetMesh with a new MeshData).

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/geometry/mesh_data.h"
#include "engine/render/draw_list_3d.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer final : public Component {
  public:
    BuiltinMesh builtin = BuiltinMesh::Box;
    Material material;
    // A sprite of the renderer to use as the material's texture (resolved when drawn,
    // so scenes can name textures without a renderer).
    std::string textureName;
    Color tint{1, 1, 1, 1};
    // Extra transform applied in object space after the object's own (shape offsets).
    Matrix4 localMatrix{1};

    // The object's own mesh instead of the built-in shape; nullptr goes back to it.
    void SetMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    uint64_t meshVersion() const { return meshVersion_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<const MeshData> mesh_;
    uint64_t meshVersion_ = 0;
};

// LineRenderer: a polyline of points, drawn as a camera-facing strip (or flat on the
// ground when `facing` is set). Points are world positions, or offsets from the object
// when useWorldSpace is false.
class LineRenderer final : public Component {
  public:
    std::vector<Vector3> points;
    float width = 0.08f;
    Color color = Color::Rgb(0xffffff);
    Color endColor = Color::Rgb(0xffffff);
    Vector3 facing{0};
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(points.size()); }
    void SetPositionCount(int n) { points.resize(static_cast<size_t>(std::max(0, n))); }
    void SetPosition(int i, const Vector3& p) { points.at(static_cast<size_t>(i)) = p; }
    Vector3 GetPosition(int i) const { return points.at(static_cast<size_t>(i)); }
    void AddPoint(const Vector3& p) { points.push_back(p); }
    std::vector<Vector3> WorldPoints() const;

    void OnEnable() override;
    void OnDisable() override;
};

// Scene look: light, ambient, fog. The first enabled one in the loaded scenes wins.
class RenderSettings final : public Component {
  public:
    DirectionalLight light;
    Ambient ambient;
    Fog fog;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

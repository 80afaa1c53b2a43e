#pragma once
// What one camera draws in one frame, as plain data: the view (camera, background, light,
// ambient, fog) and a list of mesh draws, instanced batches, polylines and blob shadows.
// Components fill a DrawList3D; Renderer::DrawScene consumes it. Nothing here owns GL
// resources: meshes and textures are named by handle and must outlive the DrawScene call.
//
// Colours are sRGB as authored (Color::Rgb(0xRRGGBB)); lighting happens in linear space.
// Positions and sizes are world units.

#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera_math.h"
#include "engine/render/handles.h"

namespace engine {

enum class Shading {
    Lit,         // directional light + hemisphere ambient + soft highlight + rim
    Unlit,       // flat colour (still fogged unless fog is off)
    BlobShadow,  // soft radial disc, for a Disc mesh laid on the ground; colour.a = strength
};

enum class BlendMode { Opaque, Alpha, Additive, Multiply };

struct Material {
    Color color{1, 1, 1, 1};
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    float specular = 0.2f;       // 0..1: strength of the highlight
    float smoothness = 0.5f;     // 0..1: 0 a broad sheen, 1 a tight glint
    float rim = 0.15f;           // 0..1: sky-tinted light on silhouettes, the soft toy look
    Color emission{0, 0, 0, 0};  // added after lighting; alpha unused
    TextureId texture;           // optional albedo, multiplied with colour
    // > 0: the texture is mapped from above in world space (x, z) × this, instead of by
    // the mesh's uvs, so tiles line up across separately scaled pieces of floor.
    float worldUvScale = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool doubleSided = false;
    bool fog = true;
    bool operator==(const Material&) const = default;

    static Material Lit(Color c) {
        Material m;
        m.color = c;
        return m;
    }
    static Material Unlit(Color c) {
        Material m;
        m.color = c;
        m.shading = Shading::Unlit;
        m.castShadows = false;
        m.receiveShadows = false;
        return m;
    }
};

// One copy of a mesh: its object-to-world matrix and a colour multiplied with the
// material's colour (white keeps the material's).
struct Instance {
    Matrix4 model{1};
    Color color{1, 1, 1, 1};
};

struct InstancedDraw {
    MeshId mesh;
    Material material;
    std::vector<Instance> instances;
};

// A strip of constant width through `points`. With `facing` zero it turns to face the
// camera (a line renderer); otherwise it lies flat, facing along `facing` (e.g. kUp for a
// line painted on the ground). Colour goes from `color` at the first point to `endColor`
// at the last. Unlit; fogged when `fog` is set.
struct PolylineDraw {
    std::vector<Vector3> points;
    float width = 0.1f;
    Color color{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    Vector3 facing{0};
    bool loop = false;
    bool roundCaps = true;
    bool fog = true;
};

// A soft dark disc under something that stands on the ground: cheap contact shadows for
// many small bodies (ants). `centre` is on the ground; strength 0..1.
struct BlobShadow {
    Vector3 centre{0};
    float radius = 0.3f;
    float strength = 0.5f;
};

struct DirectionalLight {
    Vector3 direction = glm::normalize(Vector3(0.35f, -1.0f, 0.45f));  // the way light travels
    Color color = Color::Rgb(0xfff4e6);
    float intensity = 0.85f;
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0 no darkening, 1 shadowed areas get ambient only
    float shadowSoftness = 1.5f;  // filter radius in shadow-map texels
    // World box the shadow map covers; zero extents: fitted to what casts and receives.
    Bounds shadowBounds{};
};

struct Ambient {
    Color sky = Color::Rgb(0xcfe3ff);     // light from above
    Color ground = Color::Rgb(0x8a7f78);  // light bounced from below
    float intensity = 0.45f;
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct Fog {
    FogMode mode = FogMode::Off;
    Color color = Color::Rgb(0xdfeaf2);
    float start = 10.0f;    // Linear: view depth where fog begins
    float end = 40.0f;      // Linear: view depth of full fog
    float density = 0.03f;  // Exponential modes
};

enum class ClearMode {
    SolidColor,        // background
    VerticalGradient,  // background at the top of the viewport, backgroundBottom at its foot
    DepthOnly,         // keep what is drawn (cameras stacked on another)
    Nothing,
};

struct SceneView {
    CameraView camera;  // its viewport is in pixels of the frame being drawn
    ClearMode clear = ClearMode::SolidColor;
    Color background = Color::Rgb(0xdfeaf2);
    Color backgroundBottom = Color::Rgb(0xf5efe6);
    DirectionalLight light;
    Ambient ambient;
    Fog fog;
};

class DrawList3D {
  public:
    void Clear();

    void DrawMesh(MeshId mesh, const Matrix4& model, const Material& material,
                  Color instanceColor = {1, 1, 1, 1});
    // Starts a batch and returns its instance list to fill (valid until the next call
    // that adds a batch).
    std::vector<Instance>& DrawInstanced(MeshId mesh, const Material& material);
    void DrawInstanced(MeshId mesh, const Material& material, std::vector<Instance> instances);
    void DrawPolyline(std::vector<Vector3> points, float width, Color color);
    void DrawPolyline(PolylineDraw line);
    void DrawBlobShadow(Vector3 centre, float radius, float strength = 0.5f);

    // Single mesh draws in order; the renderer merges those that share mesh and material.
    std::vector<InstancedDraw> batches;
    std::vector<PolylineDraw> polylines;
    std::vector<BlobShadow> blobShadows;
};

}  // namespace engine
